#pragma once
// A fresh engine and game in a private documents directory, started through
// the entry script, with the real front-end pop-ups and fakes of the other
// screens in the screen services, which record every fake tap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "frontend/Register.h"
#include "frontend/l_exitGameUI.h"
#include "frontend/l_volUI.h"
#include "shell/ScreenServices.h"
#include "shell/main.h"
#include "support/FakeScreens.h"
#include "support/FreshGame.h"
#include "support/TempDir.h"

namespace maintest {

using testsupport::FakeLevel;
using testsupport::ScreenLog;
using testsupport::TapRecord;

class MainFixture : public testsupport::FreshGame {
public:
    // window: the first window size, {0, 0} for the profile's screen.
    explicit MainFixture(const std::string& profile, const std::string& docs, const std::string& lang = "en-US",
                         std::pair<int, int> window = {0, 0})
        : FreshGame({.windowWidth = window.first,
                     .windowHeight = window.second,
                     .documentsDir = docs,
                     .profile = profile,
                     .uiLanguage = lang,
                     .wallClock = 1000}) {
        game::ScreenServices& s = game::screenServices();
        game::registerFrontend(s);
        // The screens the keys drive stay fakes here, to record what they are sent.
        s.credits = {};
        s.cutScene = {};
        s.gameNetworkUI = {};
        s.spiritBombUI = {};
        s.mainMenu = {};
        s.epMenu = {};
        s.levelMenu = {};
        fakes_.install(s);
    }

    void start() { main()->start(); }
    std::shared_ptr<game::main> main() { return game::require<game::main>(); }
    void key(const std::string& name, const std::string& phase = "down") {
        engine::Event e;
        e.name = "key";
        e.keyName = name;
        e.phase = phase;
        EXPECT_TRUE(main()->onKeyEvent(e));
    }
    void system(const std::string& type) {
        engine::Event e;
        e.name = "system";
        e.type = type;
        app.engine().runtime().dispatchEvent(e);
    }
    // A level is up while level_display exists and the level module is loaded.
    void setLevelUp(bool up) {
        if (up)
            game::require<FakeLevel>();
        else
            game::unrequire(FakeLevel::kName);
    }
    // The level's panel and win flag, on level_display as the level keeps them.
    void setGuiMode(std::optional<std::string> mode) {
        g().level_display->data<game::LevelDisplayFields>().GUI_MODE = std::move(mode);
    }
    void setWon(bool won) { g().level_display->data<game::LevelDisplayFields>().levelWon = won; }

private:
    testsupport::FakeScreens fakes_;

public:
    ScreenLog& screens = fakes_.log;
};

class MainTest : public ::testing::Test {
protected:
    std::string docs() const { return dir_ / "docs"; }

    testsupport::TempDir dir_;
};

// A control of a group's typed fields, as the screen that owns it keeps it.
template <class F>
engine::ObjRef<> addControl(const engine::ObjRef<engine::Group>& group, engine::ObjRef<> F::*field,
                            const std::string& id) {
    auto button = engine::display::newRect(0, 0, 10, 10, group);
    button->id = id;
    group->data<F>().*field = engine::ObjRef<>(button);
    return button;
}

} // namespace maintest
