#pragma once
// pluseEvents (table PE): the player's finger and the creatures' moods. A
// thin class owning one part per concern: slash lines, spirit paths and
// moods, and the switch of the collision dispatcher. A fresh instance serves
// each level (nilPULS and every teardown unload it); what it left pending
// finds it gone and does nothing.
#include <memory>

#include "engine/modules/Module.h"
#include "interactions/Moods.h"
#include "interactions/PulseCalls.h"
#include "interactions/SlashLines.h"
#include "interactions/SpiritPaths.h"
#include "shell/ScreenServices.h"

namespace game::interactions {

class pluseEvents : public engine::Module, public PulseEvents {
public:
    static constexpr const char* kName = "pluseEvents";

    pluseEvents();

    // ---- PulseEvents ----
    void nilPULS() override;
    void slashLineMode(bool on) override { slash_.slashLineMode(on); }
    void runtime_onCollision(bool on) override;
    void bobbleHead(const engine::ObjRef<>& head) override { moods_.bobbleHead(head); }
    void animatStandard(const engine::ObjRef<>& creature) override { moods_.animatStandard(creature); }
    void bobbleHeadJump(const engine::ObjRef<>& head) override { moods_.bobbleHeadJump(head); }
    bool otherTouch(engine::Event& event) override { return paths_.touchGhost(event); }
    void cancelDrag(const engine::ObjRef<>& halo) override { paths_.cancelDrag(halo); }

    // ---- the rest of PE ----
    PulseCalls& calls() { return *calls_; }
    SlashLines& slash() { return slash_; }
    SpiritPaths& paths() { return paths_; }
    Moods& moods() { return moods_; }
    bool drawSlashLine(engine::Event& event) { return slash_.drawSlashLine(event); }

private:
    CallsPtr calls_;
    SlashLines slash_;
    SpiritPaths paths_;
    Moods moods_;
};

} // namespace game::interactions
