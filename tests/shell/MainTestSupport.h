#pragma once
// A fresh engine and game in a private documents directory, started through
// the entry script, with fake screen routers that record every fake tap.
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
#include "frontend/l_exitGameUI.h"
#include "frontend/l_volUI.h"
#include "shell/main.h"
#include "support/FreshGame.h"
#include "support/TempDir.h"

namespace maintest {

struct TapRecord {
    std::string router, id, buttonId;
};

class FakeRouters : public game::ScreenRouters {
public:
    bool levelIsUp = false;
    std::optional<std::string> mode;
    bool won = false;
    std::vector<TapRecord> taps;
    std::vector<std::string> calls;

    bool levelUp() override { return levelIsUp; }
    std::optional<std::string> GUI_MODE() override { return mode; }
    bool levelWon() override { return won; }
    void levelPause() override { calls.push_back("levelPause"); }
    void levelResume() override { calls.push_back("levelResume"); }
    void LevelGUItap(engine::Event& e) override { record("LevelGUItap", e); }
    void skillTap(engine::Event& e) override { record("skillTap", e); }
    void onConfig(engine::Event& e) override { record("onConfig", e); }
    void creditsTap(engine::Event& e) override { record("creditsTap", e); }
    void cutSceneExit(engine::Event& e) override { record("cutSceneExit", e); }
    void updateStats() override { calls.push_back("updateStats"); }

private:
    void record(const char* router, engine::Event& e) {
        taps.push_back({router, game::tapId(e), e.target ? e.target->id : ""});
        EXPECT_EQ(e.numTaps, 1);
    }
};

class MainFixture : public testsupport::FreshGame {
public:
    explicit MainFixture(const std::string& profile, const std::string& docs, const std::string& lang = "en-US")
        : FreshGame({.documentsDir = docs, .profile = profile, .uiLanguage = lang, .wallClock = 1000}) {}

    void start() {
        main()->setRouters(routers);
        main()->start();
    }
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

    std::shared_ptr<FakeRouters> routers = std::make_shared<FakeRouters>();
};

class MainTest : public ::testing::Test {
protected:
    std::string docs() const { return dir_ / "docs"; }

    testsupport::TempDir dir_;
};

// A named control on a group, as the screens that own it keep it.
inline engine::ObjRef<> addControl(const engine::ObjRef<engine::Group>& group, const std::string& field,
                                   const std::string& id) {
    auto button = engine::display::newRect(0, 0, 10, 10, group);
    button->id = id;
    group->props.set(field, engine::ObjRef<>(button));
    return button;
}

} // namespace maintest
