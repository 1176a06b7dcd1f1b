#pragma once
// The hardware keys of main: the volume keys show the volume box and step the
// master volume in tenths; the back key presses the shown screen's own back
// control (a FakeTap on a typed control of its fields), or opens and closes
// the quit pop-up. Screens of later subsystems are reached through the
// screen services, asked at each press.
#include <optional>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/runtime/Event.h"
#include "shell/TNT.h"

namespace game {

class main;

class HardwareKeys {
public:
    explicit HardwareKeys(main& owner) : owner_(owner) {}

    // The key listener's body: acts on a key's down phase.
    void onKey(const engine::Event& event);

private:
    void volumeKey(int step);
    void backKey();
    void backKeyInLevel();
    void closeOrOpenQuitPopup();

    main& owner_;
    std::optional<TimerHandle> fadeOutVol_;  // "FadeOutVol" while the volume box waits to fade
};

} // namespace game
