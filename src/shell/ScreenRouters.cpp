/*
 * Passes key and system-event requests on to whichever screen module owns them, and answers
 * questions about the level and the screens' controls. Screen changes go straight to l_gameMain;
 * taps, pausing and the stats refresh go through a service slot and do nothing when it is empty.
 * State is read from the global groups at each call and nothing is cached, so a rebuilt screen is
 * picked up at once.
 */
#include "shell/ScreenRouters.h"

#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/l_gameMain.h"

namespace game {
namespace {

// The table holds pointers to the globals, so only the matching reference is copied, as it stands
// now. An unknown name and a group that is not up both give an empty reference.
engine::ObjRef<engine::Group> groupNamed(std::string_view name) {
    Globals& g = globals();
    const std::pair<std::string_view, ObjRef<Group>*> groups[] = {
        {"mainMenu_dis", &g.mainMenu_dis},     {"gameSkill_dis", &g.gameSkill_dis},
        {"credits_dis", &g.credits_dis},       {"cutScene", &g.cutScene},
        {"gameUI_dis", &g.gameUI_dis},         {"gameWin_dis", &g.gameWin_dis},
        {"gameLost_dis", &g.gameLost_dis},     {"gameBombUI_dis", &g.gameBombUI_dis},
        {"gameExit", &g.gameExit},             {"level_display", &g.level_display},
    };
    for (const auto& [n, ref] : groups)
        if (n == name) return *ref;
    return {};
}

// Calls fn on the module in a service slot, when one is registered.
template <class I, class Fn>
void withService(const ServiceSlot<I>& slot, Fn fn) {
    // The local shared_ptr keeps the module alive until fn returns, even if the handler unloads
    // it. get() may load a fresh module.
    if (auto service = slot.get()) fn(*service);
}

// The pointer is for immediate reading only; callers fetch it anew each time.
LevelDisplayFields* levelFields() {
    auto level = globals().level_display;
    return level ? level->findData<LevelDisplayFields>() : nullptr;
}

} // namespace

void ScreenRouters::CoreScreens(const std::string& command, const std::string& argument) {
    require<l_gameMain>()->CoreScreens(command, argument);
}

// Asks isLoaded() rather than get(), since get() could load the runtime just to answer the
// question.
bool ScreenRouters::levelUp() { return globals().level_display && screenServices().level.isLoaded(); }

std::optional<std::string> ScreenRouters::GUI_MODE() {
    auto* f = levelFields();
    // Absent both while playing and without a level; levelUp() tells the two apart.
    return f ? f->GUI_MODE : std::nullopt;
}

bool ScreenRouters::levelWon() {
    auto* f = levelFields();
    return f && f->levelWon;
}

void ScreenRouters::levelPause() {
    withService(screenServices().level, [](LevelRuntime& l) { l.levelPause(); });
}
void ScreenRouters::levelResume() {
    withService(screenServices().level, [](LevelRuntime& l) { l.levelResume(); });
}
void ScreenRouters::LevelGUItap(engine::Event& e) {
    withService(screenServices().level, [&](LevelRuntime& l) { l.LevelGUItap(e); });
}
void ScreenRouters::skillTap(engine::Event& e) {
    withService(screenServices().skillUI, [&](SkillUI& s) { s.skillTap(e); });
}
void ScreenRouters::onConfig(engine::Event& e) {
    withService(screenServices().mainMenu, [&](MainMenu& m) { m.onConfig(e); });
}
void ScreenRouters::creditsTap(engine::Event& e) {
    withService(screenServices().credits, [&](Credits& c) { c.onTap(e); });
}
void ScreenRouters::cutSceneExit(engine::Event& e) {
    withService(screenServices().cutScene, [&](CutScene& c) { c.onExit(e); });
}
void ScreenRouters::updateStats() {
    withService(screenServices().skillUI, [](SkillUI& s) { s.updateStats(); });
}

// Tries the main menu's typed fields first, then the group's props by name.
engine::ObjRef<> ScreenRouters::control(std::string_view group, std::string_view field) {
    auto g = groupNamed(group);
    if (!g) return {};
    // The main menu's back button lives in its typed fields; other screens'
    // controls are stored by name until those screens have typed fields too.
    if (const auto* menu = g->findData<MainMenuFields>()) {
        if (field == "backbutton") return menu->backbutton;
        if (field == "buttonObj") return menu->buttonObj;
        // Differs from "backbutton" only in case: this is the group that holds the image.
        if (field == "backButton") return menu->backButton;
    }
    // Main menu names not matched above also end here.
    return g->props.get<engine::ObjRef<>>(std::string(field)).value_or(engine::ObjRef<>());
}

} // namespace game
