#include "interactions/HudSensors.h"

#include "shell/Globals.h"
#include "shell/ScreenServices.h"

namespace game::interactions {

namespace {

engine::DisplayObject* buttonFor(const std::string& id) {
    auto* hud = fieldsOf<LevelHudFields>(globals().gameUI_dis);
    if (!hud) return nullptr;
    if (id == "GEAR") return hud->GEAR.get();
    if (id == "REPLAY") return hud->REPLAY.get();
    if (id == "SPIRIT") return hud->timefreeze_dis.get();
    return nullptr;
}

} // namespace

// Of a spirit's parts only its core carries an id, so the wings and the halo
// change nothing. Each "ended" shows the button, even while another spirit
// still overlaps the sensor.
void buttonCollision(const Obj& sensor, const engine::Event& event) {
    if (!sensor || !event.other || event.other->id.empty()) return;
    auto* button = buttonFor(sensor->id);
    if (!button) return;
    if (event.phase == "began") button->alpha = 0;
    else if (event.phase == "ended") button->alpha = 1;
}

} // namespace game::interactions
