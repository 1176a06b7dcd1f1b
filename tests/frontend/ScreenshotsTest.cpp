// Pictures of this folder's screens at the two window sizes we check by eye,
// written only when SP_SCREENSHOTS names a directory:
//     SP_SCREENSHOTS=/tmp/shots ./sp_tests --gtest_filter='FrontEndShots*'
#include <gtest/gtest.h>

#include "engine/gamenet/LocalGameNetwork.h"
#include "frontend/Register.h"
#include "frontend/l_credits.h"
#include "frontend/l_cutScene_01.h"
#include "frontend/l_gameNetworkUI.h"
#include "frontend/l_leaderboard.h"
#include "frontend/l_spiritBombUI.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/main.h"
#include "support/FakeScreens.h"
#include "support/FreshGame.h"
#include "support/ShotWindows.h"
#include "support/TempDir.h"

namespace {

using testsupport::Window;

// Each test builds one screen by hand and calls shot at the moments worth a look. Nothing compares
// pixels: a test fails only when a step before the picture breaks or the file cannot be written,
// so a changed layout shows only to the eye.
class FrontEndShots : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        const auto dir = testsupport::screenshotsDir();
        // The skip returns from SetUp with game_ still null. gtest then leaves out the test body,
        // which matters because app() and g() dereference game_.
        if (!dir) GTEST_SKIP() << "set SP_SCREENSHOTS to a directory to write the pictures";
        out_ = *dir;
        game_ = std::make_unique<testsupport::FreshGame>(engine::TestAppConfig{
            .windowWidth = GetParam().w, .windowHeight = GetParam().h, .documentsDir = docs_.path()});
        game::ScreenServices& s = game::screenServices();
        game::registerFrontend(s);
        // The screens and the fakes are in place before main starts, so whatever the start reaches
        // for is already there.
        fakes_.install(s);
        game::require<game::main>()->start();
        app().advanceMs(5000);
    }
    engine::TestApp& app() { return game_->app; }
    game::Globals& g() { return game_->g(); }
    void shot(const std::string& name) {
        // One frame passes first so that what the test has just built or changed is drawn. Every
        // picture therefore also moves the game on by a frame.
        app().advanceFrames(1);
        const std::string file = testsupport::shotFile(out_, name, GetParam());
        EXPECT_TRUE(app().screenshot(file)) << file;
    }

    testsupport::TempDir docs_;
    testsupport::FakeScreens fakes_;
    // Declared after docs_ and fakes_, so it is destroyed before them: the game goes while its
    // documents directory and the fake screens still exist.
    std::unique_ptr<testsupport::FreshGame> game_;
    std::string out_;
};

TEST_P(FrontEndShots, GameNetwork) {
    auto local = std::make_shared<engine::gamenet::LocalGameNetwork>(app().engine());
    engine::gamenet::use(local);
    auto screen = game::require<game::l_gameNetworkUI>();
    screen->createUI();
    shot("gamenetwork-off");
    auto toggle = engine::ObjRef<>(app().find("gamebut"));
    screen->onbutton(game::FakeTap(toggle, "gamebut"));
    app().advanceMs(1000);
    shot("gamenetwork-on");
    auto lb = game::require<game::l_leaderboard>();
    lb->unlockAchie("Shaman", 100);
    lb->unlockAchie("WillOWhisperer", 45);
    app().advanceFrames(1);
    shot("gamenetwork-banner");
    lb->updateHighScore(1, 12345);
    lb->getAchievements();
    app().advanceFrames(1);
    shot("gamenetwork-achievements");
    // The achievements are closed before the leaderboards open, so the last picture shows one list
    // and not two.
    local->closeScreen();
    lb->getLeaderboards();
    app().advanceFrames(1);
    shot("gamenetwork-leaderboards");
}

TEST_P(FrontEndShots, Credits) {
    auto credits = game::require<game::l_credits>();
    credits->createUI(false);
    shot("credits-start");
    // At 15 points a second the column has climbed about 255 of its 518 points by now, roughly
    // half way.
    app().advanceMs(17000);
    shot("credits-mid");
}

TEST_P(FrontEndShots, SpiritBomb) {
    // A stub level: a sky and a ground under the pop-up.
    g().level_display = engine::display::newGroup();
    auto sky = engine::display::newRect(-200, 0, 900, 320, g().level_display);
    sky->setFillColor(60, 90, 140);
    auto ground = engine::display::newRect(-200, 250, 900, 70, g().level_display);
    ground->setFillColor(60, 110, 50);
    game::require<game::l_spiritBombUI>()->createUI();
    shot("spiritbomb");
}

TEST_P(FrontEndShots, CutScene) {
    auto scene = game::require<game::l_cutScene_01>();
    scene->createUI();
    // A moment inside each phase.
    double last = 0;
    int phase = 1;
    for (double at : {1500.0, 4500.0, 9000.0, 19000.0, 33000.0, 46000.0}) {
        // The list holds times from the scene's start, so only the difference is advanced, 4500 -
        // 1500 = 3000 for the second picture. The frame each shot adds is not taken off, which
        // puts the sixth picture about five frames late, far less than a phase lasts.
        app().advanceMs(at - last);
        last = at;
        shot("cutscene-phase" + std::to_string(phase++));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FrontEndShots, testsupport::shotWindows(), testsupport::shotWindowName);

} // namespace
