/*
 * Builds the shared pop-up look from shapes, sheet images and bitmap text, placed around one fixed
 * centre. newPopupPanel makes the group with its title, and addPopupButton then adds round buttons
 * to a parent group the caller passes. Images are skipped when their sheet is missing, but the
 * panel and the button groups are still made and returned.
 */
#include "frontend/PopupPanel.h"

#include "engine/display/Display.h"
#include "shell/Game.h"
#include "shell/dmBitmapFont.h"

namespace game {
namespace {

constexpr double kPanelW = 230, kPanelH = 104;

// Line numbers count from 1; a number outside the table gives an empty string.
std::string line(int number) {
    const auto& texts = globals().STR_;
    return number >= 1 && texts.size() >= static_cast<std::size_t>(number) ? texts[number - 1] : std::string();
}

void addFrame(const std::shared_ptr<ImageSheetEntry>& sheet, const ObjRef<Group>& group) {
    namespace d = engine::display;
    // The side image is 14 wide and 246 tall; turned by 90 degrees it lies flat along the panel's
    // top and bottom edges, at y 176 and 280.
    for (double y : {kPopupY - kPanelH / 2, kPopupY + kPanelH / 2}) {
        auto side = d::newImageRect(sheet->obj, sheet->frame("border_side"), 14, kPanelW + 16, group);
        side->rotation = 90;
        side->x = kPopupX;
        side->y = y;
    }
    auto band = d::newImageRect(sheet->obj, sheet->frame("LC_highlight"), 210, 28, group);
    band->x = kPopupX;
    band->y = kPopupY - 24;
    band->alpha = 0.45;
    auto bar = d::newImageRect(sheet->obj, sheet->frame("bar_highlight"), 200, 20, group);
    bar->x = kPopupX;
    bar->y = kPopupY - 24;
    bar->alpha = 0.25;
}

} // namespace

ObjRef<Group> newPopupPanel(int titleLine) {
    namespace d = engine::display;
    auto group = d::newGroup();
    // The rectangle is placed by its top left corner, 125 and 176, which centres it on 240 and
    // 228.
    auto panel = d::newRoundedRect(kPopupX - kPanelW / 2, kPopupY - kPanelH / 2, kPanelW, kPanelH, 10, group);
    panel->setFillColor(20, 12, 36);
    panel->alpha = 0.95;
    if (auto sheet = require<LG>()->getImageSheet("is_lm_level_ui")) addFrame(sheet, group);
    BitmapTextOptions text;
    text.fontName = "FONT1";
    text.text = line(titleLine);
    text.x = kPopupX - 100;
    text.y = kPopupY - 36;
    text.rWidth = 200;
    text.rHeight = 24;
    text.rFlowX = "center";
    text.rFlowY = "center";
    text.parent = group;
    if (auto t = require<dmBitmapFont>()->newText(text)) t->setColor(255, 155, 47);
    return group;
}

ObjRef<Group> addPopupButton(const std::shared_ptr<ImageSheetEntry>& sheet, const ObjRef<Group>& parent,
                             const PopupButton& spec, const engine::ListenerHandle& onTap) {
    namespace d = engine::display;
    auto button = d::newGroup(parent);
    button->id = spec.id;
    button->x = spec.x;
    button->y = kPopupY + 20;
    if (sheet) {
        d::newImageRect(sheet->obj, sheet->frame(spec.base), spec.size, spec.size, button);
        // Keeps the icon in proportion to the base: a button of size 54 gets an icon of 30.
        const double iconSize = spec.size * 30 / 54;
        auto mark = d::newImageRect(sheet->obj, sheet->frame(spec.icon), iconSize, iconSize, button);
        mark->setFillColor(spec.tint);
        mark->rotation = spec.iconTurn;
        auto glow = d::newImageRect(sheet->obj, sheet->frame(spec.glow), spec.size, spec.size, button);
        glow->alpha = 0.35;
    }
    button->addEventListener("tap", onTap);
    // The same handle goes into LG's object-listener list, so the entry there matches the listener
    // on the button.
    require<LG>()->addEventListObject(button, "tap", engine::Listener{onTap, {}});
    return button;
}

} // namespace game
