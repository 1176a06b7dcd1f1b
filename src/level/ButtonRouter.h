#pragma once
// The level's one tap handler (LevelGUItap): the HUD's gear, its slide-out
// items, the HUD replay and the result panels' buttons. Every tap plays its
// click first; a second tap of a double tap ends there. Busy guards refuse a
// tap rather than queue it. Stateless: what lasts between taps lives on the
// HUD's and the level root's fields.
#include <optional>
#include <string>

#include "engine/runtime/Event.h"

namespace game::level {

class level;

// The level after name ("ep_E_lvl_N"), rolling over after level 30 of each
// episode; "credits" after the last level of episode 3. Empty when name does
// not read as a level name.
std::string nextLevelName(const std::string& name);

// The skill screen comes between levels: 10 points or more and one of time,
// power and speed still below 1000 (the bomb stock does not count).
bool skillGateOpen();

class ButtonRouter {
public:
    explicit ButtonRouter(level& owner) : owner_(owner) {}
    void tap(engine::Event& event);

private:
    void pauseIn();
    void openPanel();
    void closePanel();
    void toggleSound(const engine::ObjRef<>& button);
    void toggleMusic(const engine::ObjRef<>& button);
    void bounce(const engine::ObjRef<>& picture, double by, const engine::ObjRef<>& button);
    void toLevelGrid();
    void avatar();
    void replay();
    void comReplay(const engine::ObjRef<>& target);
    void comNextLvl();
    void nextWithoutGate(const std::string& next);
    void comLvlmenu();
    // Shrinks the open panel back without the gear's resume.
    void foldPanel(double ms);
    void startReplay();
    void startReplayFromPanel();
    void openCredits(const engine::ObjRef<>& won);
    void showStop(const engine::ObjRef<>& mark);

    level& owner_;
};

} // namespace game::level
