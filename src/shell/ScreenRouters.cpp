#include "shell/ScreenRouters.h"

#include "shell/Game.h"
#include "frontend/l_volUI.h"

namespace game {
namespace {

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

} // namespace

void ScreenRouters::CoreScreens(const std::string& command, const std::string&) {
    if (command == "new") require<l_volUI>()->createUI();
}

bool ScreenRouters::levelUp() { return globals().level_display && Game::current().modules.isLoaded("level"); }

engine::ObjRef<> ScreenRouters::control(std::string_view group, std::string_view field) {
    auto g = groupNamed(group);
    if (!g) return {};
    return g->props.get<engine::ObjRef<>>(std::string(field)).value_or(engine::ObjRef<>());
}

} // namespace game
