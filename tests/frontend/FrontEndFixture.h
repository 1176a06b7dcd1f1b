#pragma once
// The real game started through its entry script on the virtual clock, up to
// the main menu (5 s), with the real front end and recording fakes in every
// other slot. Its resource directory is a private copy of the generated one
// (linked file by file) that holds the level files a test names, and its
// documents directory is fresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/RecordingAudio.h"
#include "engine/files/Files.h"
#include "engine/input/InputQueue.h"
#include "frontend/Register.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/config.h"
#include "shell/main.h"
#include "support/FakeScreens.h"
#include "support/FreshGame.h"
#include "support/ResourcesWithoutLevels.h"
#include "support/TempDir.h"
#include "support/Touches.h"

namespace frontendtest {

struct GameSetup {
    std::string profile = "linux";
    int windowWidth = 480, windowHeight = 320;
    bool dev = false;
    bool unlock = false;
    std::vector<std::string> levelFiles;  // LevelNames whose ".lvl" files the resources hold (only these)
    std::vector<std::string> missingFiles;  // generated resources left out
    double frameMs = 0;
};

// One touch event of a gesture, ms after the one before.
struct TouchStep {
    const char* phase;
    double x, y, ms;
};

class FrontEndTest : public ::testing::Test {
protected:
    // Starts the game and runs it to the main menu.
    void start(const GameSetup& setup = {}) {
        namespace fs = std::filesystem;
        // The shipped levels stay out: a test's resources hold exactly its levelFiles.
        testsupport::linkResourcesWithoutLevels(res());
        for (const std::string& name : setup.missingFiles) fs::remove(fs::path(res()) / name);
        for (const std::string& level : setup.levelFiles) writeFile(res() + "/" + level + ".lvl", "");
        frameMs_ = setup.frameMs > 0 ? setup.frameMs : 1000.0 / 30;
        game_.reset();
        game_ = std::make_unique<testsupport::FreshGame>(engine::TestAppConfig{
            .windowWidth = setup.windowWidth, .windowHeight = setup.windowHeight, .frameMs = setup.frameMs,
            .resourceDir = res(), .documentsDir = docs(), .profile = setup.profile});
        game::ScreenServices& s = game::screenServices();
        game::registerFrontend(s);
        // The screens the menus open stay fakes, to record what they are asked.
        s.credits = {};
        s.gameNetworkUI = {};
        s.leaderboard = {};
        fakes_.install(s);
        game::require<game::main>()->start({.dev = setup.dev, .unlock = setup.unlock});
        app().advanceMs(5200);
        fakes_.log.calls.clear();
        audio().clearCalls();
    }

    engine::TestApp& app() { return game_->app; }
    game::Globals& g() { return game_->g(); }
    game::GlobalSaveRecord& rec() { return g().g_saveData[1]; }
    testsupport::ScreenLog& screens() { return fakes_.log; }
    engine::audio::RecordingAudio& audio() { return *app().engine().service<engine::audio::Audio>().recording(); }

    std::string res() const { return dir_ / "res"; }
    std::string docs() const { return dir_ / "docs"; }
    static void writeFile(const std::string& path, const std::string& text) {
        ASSERT_TRUE(engine::files::writeAll(path, text)) << path;
    }

    // Input as a player gives it, through hit-testing, in the next frame.
    void touch(const std::string& phase, double x, double y, long id = 0) {
        testsupport::queueTouch(app(), phase, x, y, id);
    }
    // Each step delivered in the frame that reaches its time.
    void gesture(const std::vector<TouchStep>& steps) {
        for (const TouchStep& s : steps) {
            app().advanceMs(s.ms - frameMs_);
            touch(s.phase, s.x, s.y);
            app().advanceFrames(1);
        }
    }
    void tapAt(double x, double y) {
        touch("began", x, y);
        touch("ended", x, y);
        app().advanceFrames(1);
    }
    // A tap on the centre of the object of that id; fails when there is none.
    void tap(const std::string& id) {
        auto* obj = app().find(id);
        ASSERT_NE(obj, nullptr) << id;
        const auto b = obj->contentBounds();
        tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    void key(const std::string& name) {
        engine::InjectedInput in;
        in.kind = engine::InjectedInput::Kind::Key;
        in.keyName = name;
        in.phase = "down";
        app().engine().input().push(in);
        in.phase = "up";
        app().engine().input().push(in);
        app().advanceFrames(1);
    }

    // The calls of one kind, and the clicks among the plays.
    std::vector<engine::audio::AudioCall> audioCalls(engine::audio::Op op) {
        std::vector<engine::audio::AudioCall> out;
        for (const auto& c : audio().calls())
            if (c.op == op) out.push_back(c);
        return out;
    }
    // The menus' clicks are the three token sounds.
    int clicks() {
        int n = 0;
        for (const auto& c : audioCalls(engine::audio::Op::Play)) n += c.sound.rfind("GameFX_Token_Collect_0", 0) == 0;
        return n;
    }

    testsupport::TempDir dir_;
    testsupport::FakeScreens fakes_;
    std::unique_ptr<testsupport::FreshGame> game_;
    double frameMs_ = 1000.0 / 30;
};

} // namespace frontendtest
