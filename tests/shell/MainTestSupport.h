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
#include "support/FreshGame.h"
#include "support/TempDir.h"

namespace maintest {

struct TapRecord {
    std::string router, id, buttonId;
};

// What the fake screens were asked to do.
struct ScreenLog {
    std::vector<TapRecord> taps;
    std::vector<std::string> calls;

    void tap(const char* router, engine::Event& e) {
        taps.push_back({router, game::tapId(e), e.target ? e.target->id : ""});
        EXPECT_EQ(e.numTaps, 1);
    }
};

// The log the fakes of the current fixture write to.
inline ScreenLog*& screenLog() {
    static ScreenLog* log = nullptr;
    return log;
}

// Fakes of the later subsystems' screens, in their slots under their real names.
struct FakeLevel : engine::Module, game::LevelRuntime {
    static constexpr const char* kName = "level";
    void setLevel(const std::string&) override {}
    engine::ObjRef<engine::Group> newLevel() override { return {}; }
    engine::ListenerHandle lostCondition() override { return {}; }
    void nilLVL() override {}
    void levelPause(bool) override { screenLog()->calls.push_back("levelPause"); }
    void levelResume() override { screenLog()->calls.push_back("levelResume"); }
    void LevelGUItap(engine::Event& e) override { screenLog()->tap("LevelGUItap", e); }
    bool getLevelStat() override { return false; }
};

struct FakeSkill : engine::Module, game::SkillUI {
    static constexpr const char* kName = "l_skillUI";
    void createUI(const std::string&) override {}
    void skillTap(engine::Event& e) override { screenLog()->tap("skillTap", e); }
    void updateStats() override { screenLog()->calls.push_back("updateStats"); }
};

struct FakeMenu : engine::Module, game::MainMenu {
    static constexpr const char* kName = "l_loadMain_menu";
    engine::ObjRef<engine::Group> loadMenuONE() override { return {}; }
    void onConfig(engine::Event& e) override { screenLog()->tap("onConfig", e); }
};

struct FakeCredits : engine::Module, game::Credits {
    static constexpr const char* kName = "l_credits";
    void onTap(engine::Event& e) override { screenLog()->tap("creditsTap", e); }
};

struct FakeCutScene : engine::Module, game::CutScene {
    static constexpr const char* kName = "l_cutScene_01";
    void createUI() override {}
    void onExit(engine::Event& e) override { screenLog()->tap("cutSceneExit", e); }
};

class MainFixture : public testsupport::FreshGame {
public:
    explicit MainFixture(const std::string& profile, const std::string& docs, const std::string& lang = "en-US")
        : FreshGame({.documentsDir = docs, .profile = profile, .uiLanguage = lang, .wallClock = 1000}) {
        screenLog() = &screens;
        game::ScreenServices& s = game::screenServices();
        game::registerFrontend(s);
        s.level = game::provide<game::LevelRuntime, FakeLevel>();
        s.skillUI = game::provide<game::SkillUI, FakeSkill>();
        s.mainMenu = game::provide<game::MainMenu, FakeMenu>();
        s.credits = game::provide<game::Credits, FakeCredits>();
        s.cutScene = game::provide<game::CutScene, FakeCutScene>();
    }
    ~MainFixture() { screenLog() = nullptr; }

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

    ScreenLog screens;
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
