/*
 * Supplies the drawing and tap wiring that in-level screens share. FrameArt looks a frame up by
 * name in its sheet and puts an invisible box in place of one it cannot find, so callers always
 * get an object to position. configButton stacks such images in a group, and routeTapsToLevel then
 * makes a control report to the current level.
 */
#include "ingame/LevelArt.h"

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"

namespace game::ingame {

namespace d = engine::display;

FrameArt::FrameArt(const std::string& sheetName, bool forceBase)
    : sheet_(require<LG>()->getImageSheet(sheetName, false, forceBase)), sheetName_(sheetName) {}

engine::ObjRef<> FrameArt::image(const std::string& frame, double w, double h, engine::Parent parent, double x,
                                 double y) {
    // Frame 0 stands for a missing sheet, an empty sheet object or an unknown name alike.
    const int n = sheet_ && sheet_->obj ? sheet_->frame(frame) : 0;
    engine::ObjRef<> made;
    if (n > 0) {
        made = d::newImageRect(sheet_->obj, n, w, h, parent);
    } else {
        // insert reports true only for a new name, so the log line appears once per frame and
        // FrameArt.
        if (reported_.insert(frame).second) engine::log("missing frame " + frame + " of " + sheetName_);
        auto box = d::newRect(-w / 2, -h / 2, w, h, parent);
        box->isVisible = false;
        box->isHitTestable = true;
        made = box;
    }
    made->x = x;
    made->y = y;
    return made;
}

void setText(const engine::ObjRef<>& text, const TextArg& value) {
    if (auto t = text.as<BitmapText>()) t->setText(value);
}

void routeTapsToLevel(const engine::ObjRef<>& control, const std::string& id) {
    if (!control) return;
    control->id = id;
    auto onTap = engine::makeListener([](engine::Event& e) {
        // With no level present the tap is still consumed and does nothing.
        if (auto& level = screenServices().level) level.get()->LevelGUItap(e);
        return true;
    });
    control->addEventListener("tap", onTap);
    require<LG>()->addEventListObject(control, "tap", engine::Listener{onTap, {}});
}

Button configButton(FrameArt& art, engine::Parent parent, double x, double y, double baseSize, const char* icon,
                    double iconSize, bool withSheen) {
    Button b;
    b.group = d::newGroup(parent);
    b.group->x = x;
    b.group->y = y;
    b.base = art.image("btn_config_base", baseSize, baseSize, b.group);
    b.icon = art.image(icon, iconSize, iconSize, b.group);
    // Made last so that it covers the icon; without it the sheen handle stays empty.
    if (withSheen) b.sheen = art.image("btn_config_base_highlit", baseSize, baseSize, b.group);
    return b;
}

} // namespace game::ingame
