/*
 * Turns a palette row or a placed object into an editor object. loadObj and dupe each wrap their
 * input in a BuildEntry and pass it to build, which picks a builder by the kind string.
 * attachTouchObj and attachTouchObjW add the selection parts to a visual and mark its object
 * loaded. A background colour makes no object; it goes through setNewColor to setBackGroundColor,
 * which recolours the placed background.
 */
#include "editor/loadObject.h"

#include <algorithm>

#include "editor/edit.h"
#include "engine/display/Display.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"

namespace game::editor {
namespace {

using leveldata::EditorObject;
using leveldata::LevelObject;

// The kind a copy is built as: lines and movers by their editor kind, the
// rest by their record kind. Worked out on the side; the source keeps its fields.
std::string dupeKind(const engine::Group& source) {
    const auto* f = source.findData<LevelObject>();
    // No record, or an objType that is not text, gives an empty kind, which build answers with
    // null.
    if (!f) return "";
    if (f->isLine) return "line";
    const std::string objType = f->objType.asText() ? *f->objType.asText() : "";
    return objType;
}

// Every builder leaves its object unfocused and "loaded", its move box shown.
void markLoaded(engine::Group& obj) {
    auto& sel = obj.data<EditorObject>();
    sel.pick = "loaded";
    sel.isLocked = false;
    for (const engine::ObjRef<>& box : {sel.box, sel.moveBox})
        if (box) box->isVisible = true;
}

} // namespace

void attachTouchObj(engine::DisplayObject& visual, engine::Group& obj, const std::string& name) {
    leveldata::addEditAdorners(visual, obj, name);
    markLoaded(obj);
}

void attachTouchObjW(engine::DisplayObject& visual, engine::Group& obj, const std::string& name) {
    leveldata::addEditBox(visual, obj, name);
    auto& sel = obj.data<EditorObject>();
    // Both refs now name the one move box, so code that goes through box reaches it too.
    sel.box = sel.moveBox;
    markLoaded(obj);
}

engine::Group* loadObject::loadObj(const leveldata::CatalogueRow& entry) {
    BuildEntry e{entry, nullptr};
    return build(entry.type.value_or(""), e);
}

engine::Group* loadObject::dupe(engine::Group& source) {
    BuildEntry e;
    // The row of a copy carries just the name and kind; a builder has to take the rest from
    // source.
    e.row.name = source.name;
    e.source = &source;
    const std::string kind = dupeKind(source);
    e.row.type = kind;
    return build(kind, e);
}

engine::Group* loadObject::build(const std::string& kind, BuildEntry& entry) {
    if (kind == "spawn") return loadSpawn(entry);
    if (kind == "backgrounds") return loadBackground(entry);
    if (kind == "static") return loadStatic(entry);
    if (kind == "dynamic" || kind == "spinners") return loadDynamic(entry);
    if (kind == "gears") return gears(entry);
    if (kind == "widget") return loadWidget(entry);
    if (kind == "camera") return loadCamera(entry);
    if (kind == "link") return loadLink(entry);
    if (kind == "collision") return loadCollisionObject(entry);
    if (kind == "mover") return mover(entry);
    // Applies the colour and then runs on to the null below, so null does not mean failure here.
    if (kind == "bkgrndcolor" && !entry.isDupe()) setNewColor(entry.row);
    // "bouncer", "platform", "block", "overlays", "triggers", "tutorial", the
    // catalogue's "trigger" rows, a copied line and unknown kinds build nothing.
    return nullptr;
}

void loadObject::setNewColor(const leveldata::CatalogueRow& entry) {
    // The row passed in supplies the name alone; a catalogue row lacking red, green or blue
    // changes nothing.
    const leveldata::CatalogueRow row = leveldata::catalogueRow("bkgrndColors", entry.name.value_or(""));
    if (!row.r || !row.g || !row.b) return;
    setBackGroundColor({*row.r, *row.g, *row.b});
}

bool setBackGroundColor(const leveldata::Rgb& colour) {
    auto layer = leveldata::layerGroup(1);
    engine::Group* background = nullptr;
    if (layer)
        for (const auto& child : layer->children()) {
            // The loop does not stop at a match: with backgrounds at positions 1 and 3, the one at
            // 3 is taken.
            const auto* f = child->findData<LevelObject>();
            if (f && f->objType.asText() && *f->objType.asText() == "backgrounds")
                background = dynamic_cast<engine::Group*>(child.get());
        }
    auto ed = Game::current().modules.loaded<edit>();
    if (!background) {
        if (ed) ed->updateFocuseText("mode", "Place a background first");
        return false;
    }
    auto& f = background->data<LevelObject>();
    // Stored parts are held to 0 to 255, so 300 is saved as 255 and -5 as 0.
    const auto v = [](double c) { return leveldata::LevelValue::number(std::clamp(c, 0.0, 255.0)); };
    f.r = f.rb = v(colour.r);
    f.g = f.gb = v(colour.g);
    f.b = f.bb = v(colour.b);
    // Without a visual the fields are still changed and the result is still true.
    if (engine::DisplayObject* rec = f.myRec.get()) {
        const engine::Color c{colour.r, colour.g, colour.b, 255};
        rec->setFillGradient(c, c, engine::GradientDirection::Down);
    }
    return true;
}

} // namespace game::editor
