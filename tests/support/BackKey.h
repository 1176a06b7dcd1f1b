#pragma once
// The back key's down press, as the shell's key listener gets it.
#include "engine/runtime/Event.h"
#include "shell/Game.h"
#include "shell/main.h"

namespace testsupport {

inline void pressBackKey() {
    engine::Event key;
    key.name = "key";
    key.keyName = "back";
    key.phase = "down";
    game::require<game::main>()->onKeyEvent(key);
}

} // namespace testsupport
