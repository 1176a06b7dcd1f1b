/*
 * Builds, flashes and takes apart the small panels the level editor opens over its chrome. A
 * pop-up begins as a group with a panel in it, and the buttons, labels and value boxes added later
 * become children of that group, so the group alone is enough to close it. A flash finds its
 * second image among the control's siblings by id, so both have to stay under one parent.
 */
#include "editor/PopupKit.h"

#include "editor/ChromeFields.h"
#include "editor/edit.h"
#include "editor/loadEditor.h"
#include "editor/unloadStage.h"
#include "engine/display/Display.h"
#include "engine/timer/Timer.h"
#include "shell/Game.h"
#include "shell/main.h"

namespace game::editor {

namespace d = engine::display;

engine::ObjRef<engine::Group> newPopup(double w, double h) {
    auto display = require<loadEditor>()->getDisplay();
    auto pop = d::newGroup(display ? display.get() : nullptr);
    pop->name = "tile_pop_dis";
    // The rectangle is placed by its top left corner: a 200 x 100 panel starts at (140, 110) and
    // so is centred on (240, 160).
    auto panel = d::newRoundedRect(240 - w / 2, 160 - h / 2, w, h, 4, pop);
    panel->setFillColor(0, 70, 98);
    panel->setStrokeColor(50, 110, 122);
    panel->strokeWidth = 3;
    return pop;
}

engine::DisplayObject* grabButton(engine::Group& pop, const PopupButton& spec, const engine::ListenerHandle& tap) {
    const auto& sheet = require<edit>()->state().editorSheet;
    auto button = sheet ? sheet->grab(spec.frame, &pop) : engine::ObjRef<engine::Image>();
    if (!button) return nullptr;
    button->setWidth(button->width() / 2);
    button->setHeight(button->height() / 2);
    button->x = spec.x;
    button->y = spec.y;
    button->xScale = spec.xScale;
    button->id = spec.id;
    button->isVisible = !spec.hidden;
    button->data<ChromeControl>().toggle = spec.flash;
    if (tap) addObjEvent(*button, "tap", tap);
    return button.get();
}

void popupStepPair(engine::Group& pop, const std::string& offFrame, const std::string& onFrame, const std::string& id,
                   double x, double y, const engine::ListenerHandle& tap, double xScale) {
    grabButton(pop, {offFrame, id, x, y, true, false, xScale}, tap);
    // The lit image gets neither a listener nor the flash mark: the off image takes the tap and
    // drives both.
    grabButton(pop, {onFrame, id + "on", x, y, false, true, xScale}, nullptr);
}

void flashPopupControl(engine::DisplayObject& control) { flashOnImage(control, kPopupFlashMs); }

void flashOnImage(engine::DisplayObject& control, double ms) {
    const ChromeControl* fields = control.findData<ChromeControl>();
    engine::Group* parent = control.parent();
    if (!fields || !fields->toggle || !parent) return;
    engine::DisplayObject* on = nullptr;
    for (const auto& child : parent->children())
        if (child->id == control.id + "on") on = child.get();
    if (!on) return;
    control.isVisible = false;
    on->isVisible = true;
    // The timer holds references and tests each by itself, because the pop-up may be closed before
    // the delay is over.
    engine::timer::performWithDelay(ms, [off = control.ref(), lit = on->ref()](engine::TimerEvent&) {
        if (off) off->isVisible = true;
        if (lit) lit->isVisible = false;
    });
}

engine::ObjRef<engine::Text> valueBox(engine::Group& pop, double x, double y, double w, double h,
                                      const std::string& text, double size) {
    auto box = d::newRect(x - w / 2, y - h / 2, w, h, &pop);
    box->setFillColor(0, 0, 0);
    return popupLabel(pop, text, x, y, size);
}

engine::ObjRef<engine::Text> popupLabel(engine::Group& pop, const std::string& text, double x, double y, double size,
                                        double r, double g, double b) {
    return newRetinaText({.text = text, .x = x, .y = y, .size = size, .r = r, .g = g, .b = b, .parent = &pop});
}

void closePopup(engine::Group& pop) {
    // Children count from 1 and close up when one is removed, so walking down from the last keeps
    // the remaining indices valid.
    for (long i = pop.numChildren(); i >= 1; --i)
        if (engine::DisplayObject* c = pop.child(i)) removeWithListeners(*c);
    removeWithListeners(pop);
}

} // namespace game::editor
