/*
 * Builds a static picture from a record, its catalogue row and a sheet frame. The frame is looked
 * up before anything is drawn, so a refusal leaves nothing to remove. The editor and play branches
 * then make different objects but both set object and fields, which the shared tail fills with the
 * name, alpha, source values and colour.
 */
#include "leveldata/StaticBuilder.h"

#include "engine/display/Display.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"
#include "leveldata/RecordRules.h"
#include "shell/animation.h"

namespace game::leveldata {
namespace {

// The row's tint, replaced by the record's when it has all three channels.
std::optional<Rgb> staticTint(const CatalogueRow& row, const LevelRecord& record) {
    // The record's colour counts only as a whole. With r 10 and g 20 but no b, a row tint of 255,
    // 0, 0 is used unmixed.
    if (auto own = recordColor(record, Field::r, Field::g, Field::b)) return own;
    return row.tint();
}

engine::ObjRef<engine::Image> playPicture(const CatalogueRow& row, const SheetFrame& art, const LevelRecord& record,
                                          const BuildContext& context) {
    const double w = record[Field::imageW].numberOr(0), h = record[Field::imageH].numberOr(0);
    const std::string name = record.text(Field::name);
    // Both the row's wish to animate and sequences for this name in the sheet are needed; if
    // either is lacking, the still image below is drawn.
    if (row.frames.value_or(false) && art.sheet->frames) {
        if (auto sequences = animation::getSequence(name, *art.sheet->frames)) {
            auto sprite = engine::display::newSprite(art.sheet->obj, std::move(*sequences), context.parent);
            sprite->setWidth(w);
            sprite->setHeight(h);
            sprite->setFrame(1);
            sprite->data<LevelObject>().animat = true;
            // This sprite is set running at once but hidden, so it is already in motion when
            // something makes it visible.
            if (name == "arrow_1") {
                sprite->setSequence("play");
                sprite->play();
                sprite->isVisible = false;
            }
            return sprite;
        }
    }
    auto image = engine::display::newImageRect(art.sheet->obj, art.frame, w, h, context.parent);
    image->xScale = scaleOf(record, Field::xScale);
    image->yScale = scaleOf(record, Field::yScale);
    return image;
}

} // namespace

Built buildStatic(const LevelRecord& record, const BuildContext& context) {
    const std::string name = record.text(Field::name);
    // The record's data value helps choose the catalogue list, so the name alone does not settle
    // the row.
    const CatalogueRow row = catalogueRow(listFor("static", record.text(Field::data)), name);
    std::string why;
    const auto art = findFrame(record.text(Field::sheet), record.text(Field::image), why);
    if (!art) return Built::refused(why);
    const std::optional<Rgb> tint = staticTint(row, record);

    engine::ObjRef<> object;
    // Points at the data of whichever object is built: the group in the editor, the picture in
    // play. Each branch must set it before the shared lines below use it.
    LevelObject* fields = nullptr;
    if (context.isEditor) {
        auto group = engine::display::newGroup(context.parent);
        auto picture = engine::display::newImageRect(art->sheet->obj, art->frame, record[Field::imageW].numberOr(0),
                                                     record[Field::imageH].numberOr(0), group);
        if (tint) picture->setFillColor(tint->r, tint->g, tint->b);
        addEditAdorners(*picture, *group, name);
        // The scales go on the group, not on the picture, so the adorners inside are scaled and
        // mirrored with it.
        group->xScale = scaleOf(record, Field::xScale);
        group->yScale = scaleOf(record, Field::yScale);
        fields = &group->data<LevelObject>();
        fields->data = record[Field::data];
        copyFields(*fields, record,
                   {Field::isV, Field::isH, Field::tileH, Field::tileV, Field::isTileActive, Field::myRot});
        // Both fields refer to the inner picture, since the group that carries them has no fill of
        // its own to recolour.
        fields->myObject = fields->objToColor = picture;
        object = group;
    } else {
        auto picture = playPicture(row, *art, record, context);
        if (tint) picture->setFillColor(tint->r, tint->g, tint->b);
        fields = &picture->data<LevelObject>();
        object = picture;
    }
    object->name = name;
    object->alpha = alphaOf(record);
    copyFields(*fields, record, {Field::objType, Field::image, Field::sheet, Field::imageW, Field::imageH});
    fields->isSaved = LevelValue::flag(true);
    // The record's own values are copied as they were read. Otherwise the row's tint is written
    // out as numbers, so the fields match the colour that was drawn; with neither, r, g and b are
    // left alone.
    if (recordColor(record, Field::r, Field::g, Field::b)) {
        copyFields(*fields, record, {Field::r, Field::g, Field::b});
    } else if (auto rowTint = row.tint()) {
        fields->r = LevelValue::number(rowTint->r);
        fields->g = LevelValue::number(rowTint->g);
        fields->b = LevelValue::number(rowTint->b);
    }
    return {object};
}

} // namespace game::leveldata
