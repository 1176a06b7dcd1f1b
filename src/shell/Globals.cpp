#include "shell/Globals.h"

#include "shell/fps.h"

#include <functional>
#include <map>

namespace game {

bool Globals::clearByName(std::string_view name) {
    using Reset = std::function<void(Globals&)>;
    static const std::map<std::string_view, Reset> resets = [] {
        std::map<std::string_view, Reset> m;
        const auto group = [&](std::string_view n, ObjRef<Group> Globals::*field) {
            m[n] = [field](Globals& g) { (g.*field).reset(); };
        };
        group("coreMenu_dis", &Globals::coreMenu_dis);
        group("mainMenu_dis", &Globals::mainMenu_dis);
        group("epMenu_dis", &Globals::epMenu_dis);
        group("gameSkill_dis", &Globals::gameSkill_dis);
        group("help_dis", &Globals::help_dis);
        group("level_display", &Globals::level_display);
        group("bground_dis", &Globals::bground_dis);
        group("ground_dis", &Globals::ground_dis);
        group("fground_dis", &Globals::fground_dis);
        group("color_dis", &Globals::color_dis);
        group("clouds_dis", &Globals::clouds_dis);
        group("moutains_dis", &Globals::moutains_dis);
        group("hills_dis", &Globals::hills_dis);
        group("GUI_dis", &Globals::GUI_dis);
        group("points_dis", &Globals::points_dis);
        group("coreGame_dis", &Globals::coreGame_dis);
        group("gameUI_dis", &Globals::gameUI_dis);
        group("gameWin_dis", &Globals::gameWin_dis);
        group("gameLost_dis", &Globals::gameLost_dis);
        group("gameBombUI_dis", &Globals::gameBombUI_dis);
        group("tutorial_dis", &Globals::tutorial_dis);
        group("vol_dis", &Globals::vol_dis);
        group("credits_dis", &Globals::credits_dis);
        group("gameNetwork_dis", &Globals::gameNetwork_dis);
        group("gameExit", &Globals::gameExit);
        group("cutScene", &Globals::cutScene);
        group("newBackGround", &Globals::newBackGround);
        group("fpsDis", &Globals::fpsDis);
        m["loading"] = [](Globals& g) { g.loading.reset(); };
        m["performance"] = [](Globals& g) { g.performance.reset(); };
        m["menuMusic"] = [](Globals& g) { g.menuMusic.reset(); };
        m["menuMusic2"] = [](Globals& g) { g.menuMusic2 = 0; };
        m["mDelayTimer"] = [](Globals& g) { g.mDelayTimer = {}; };
        m["moverSound"] = [](Globals& g) { g.moverSound.reset(); };
        m["myMoverSnd"] = [](Globals& g) { g.myMoverSnd = {}; };
        m["levelMenu_dis"] = [](Globals& g) { g.levelMenu_dis.clear(); };
        m["STR_"] = [](Globals& g) { g.STR_.clear(); };
        m["BackButton"] = [](Globals& g) { g.BackButton.clear(); };
        m["curLevel"] = [](Globals& g) { g.curLevel.clear(); };
        m["LOADLEVEL"] = [](Globals& g) { g.LOADLEVEL = nullptr; };
        return m;
    }();
    auto it = resets.find(name);
    if (it == resets.end()) return false;
    it->second(*this);
    return true;
}

} // namespace game
