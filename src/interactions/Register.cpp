/*
 * Installs the providers for level and pulse events, and hooks the level's seams to the
 * interaction code, so the level can query and clear that state through plain function slots.
 */
#include "interactions/Register.h"

#include "interactions/EventObject.h"
#include "interactions/levelEvents.h"
#include "interactions/pluseEvents.h"
#include "level/LevelSeams.h"
#include "shell/Game.h"

namespace game {

void registerInteractions(ScreenServices& services) {
    services.levelEvents = provide<LevelEvents, interactions::levelEvents>();
    services.pluseEvents = provide<PulseEvents, interactions::pluseEvents>();
    // The level's state check and replay see the handlers' own death timers and marks.
    level::LevelSeams& seams = level::seams();
    seams.deathPending = [](const engine::DisplayObject& obj) { return interactions::deathPending(obj); };
    seams.clearPlayMarks = [](engine::DisplayObject& obj) { interactions::clearMarks(obj); };
    // The lookup runs at each reset and does nothing while levelEvents is not loaded.
    seams.resetScoreBoard = [] {
        if (auto events = Game::current().modules.loaded<interactions::levelEvents>()) events->resetScoreBoard();
    };
}

} // namespace game
