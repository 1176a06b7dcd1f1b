/*
 * Builds the main menu in a started front end and checks that its objects match the save record,
 * the developer switch, the window size and the platform profile. The menu reads the save while it
 * is being built, so tests change the record first and then build again. Controls are found by id
 * on the stage or through the fields attached to mainMenu_dis, and taps go to the menu's onConfig
 * router. The later suites run one check over a table of window sizes or profiles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/native/Alert.h"
#include "engine/native/Native.h"
#include "engine/system/System.h"
#include "frontend/l_loadMain_menu.h"
#include "shell/FakeTap.h"
#include "shell/TNT.h"
#include "shell/l_gameMain.h"
#include "frontend/FrontEndFixture.h"

namespace {

using frontendtest::FrontEndTest;
using frontendtest::GameSetup;
using game::MainMenuFields;

class MainMenu : public FrontEndTest {
protected:
    // Looked up on each call and never stored, so it follows mainMenu_dis when the menu is built
    // again.
    MainMenuFields& fields() { return g().mainMenu_dis->data<MainMenuFields>(); }
    game::MenuState& state() { return game::require<game::l_loadMain_menu>()->state(); }
    // The front end built again after changing the save, as leaving a level does.
    void rebuild() {
        // The 700 ms let the change of screen finish before a test looks at the new menu. The
        // recorded calls are dropped because the rebuild itself may add some.
        game::require<game::l_gameMain>()->CoreScreens("GameToLevel");
        app().advanceMs(700);
        screens().calls.clear();
    }
    // What the back key or a script sends: a tap of the control, through the router.
    void press(const engine::ObjRef<>& control, const std::string& id) {
        engine::Event e = game::FakeTap(control, id);
        game::require<game::l_loadMain_menu>()->onConfig(e);
    }
    void openSlideOut() {
        tap("gear");
        app().advanceMs(400);
    }
    std::string backMode() { return fields().backbutton->data<game::MenuBackMode>().mode; }
};

TEST_F(MainMenu, BuildShowsTheSavedHeartAndSwitches) {
    start();
    struct Row {
        int rated, soundOff, musicOff;
    };
    // Sound and music are saved as "off" flags, so 1 means silent. Row{1, 1, 0} must show the
    // heart, the sound's off picture at alpha 1 and the music's at alpha 0.
    for (const Row row : {Row{0, 0, 0}, Row{1, 1, 0}, Row{0, 0, 1}, Row{1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << row.rated << row.soundOff << row.musicOff);
        rec().ihaveRated = row.rated;
        rec().sound_setting = row.soundOff;
        rec().music_setting = row.musicOff;
        rebuild();
        EXPECT_EQ(fields().heartr->isVisible, row.rated == 1);
        EXPECT_EQ(state().soundOff->alpha, row.soundOff);
        // Children count from 1, so this is the first one; the music's off picture is reached
        // through its data, whereas the sound's is held directly in the menu state.
        auto* musicBase = state().MUSIC_BUT->child(1);
        EXPECT_EQ(musicBase->data<game::MenuControl>().myOff->alpha, row.musicOff);
        // Only the slide-out shows them.
        EXPECT_FALSE(state().SOUND_BUT->isVisible);
        EXPECT_FALSE(state().MUSIC_BUT->isVisible);
    }
}

TEST_F(MainMenu, NoDeveloperObjectWithoutTheTesterSwitch) {
    start();
    for (const char* id : {"edit", "unlockLevel", "reset", "MaxSkills", "setLang", "resetskills", "exit"})
        EXPECT_EQ(app().find(id), nullptr) << id;
    // These references stay empty when the panel is not built, so code that uses them has to test
    // them first.
    EXPECT_FALSE(fields().editON);
    EXPECT_FALSE(fields().RESTART);
}

TEST_F(MainMenu, TheDeveloperPanelShowsTheSavedStates) {
    start({.dev = true});
    for (const char* id : {"edit", "unlockLevel", "reset", "MaxSkills", "setLang", "resetskills", "exit"})
        EXPECT_NE(app().find(id), nullptr) << id;
    // The on and off pictures both exist and visibility chooses between them, so each pair is
    // checked from both sides.
    EXPECT_FALSE(fields().editON->isVisible) << "a fresh save has the editor off";
    EXPECT_TRUE(fields().editOFF->isVisible);
    EXPECT_TRUE(fields().levelLock->isVisible);
    EXPECT_FALSE(fields().levelUnLock->isVisible);
    EXPECT_EQ(fields().ORGLOCK, "locked");
    EXPECT_FALSE(fields().RESTART->isVisible);
    EXPECT_FALSE(g().switches.LoadEditor);
}

TEST_F(MainMenu, TheBackButtonIsThereButTransparentAndDoesNothing) {
    start();
    // Two fields differ only in the case of one letter: alpha is read from backButton, while the
    // mode and the tap belong to backbutton.
    ASSERT_TRUE(fields().backButton);
    EXPECT_EQ(fields().backButton->alpha, 0);
    EXPECT_EQ(backMode(), "mainmenu");
    press(fields().backbutton, "back");
    // Long enough for a slide to show itself, so x still being 0 means that none was started.
    app().advanceMs(700);
    EXPECT_FALSE(g().BackTween);
    EXPECT_EQ(g().BackButton, "main");
    EXPECT_EQ(g().mainMenu_dis->x, 0);
}

TEST_F(MainMenu, AMissingPictureLeavesItOutWithOneLogLine) {
    // The capture must exist before start(), because the missing picture is reported while the
    // menu is built.
    engine::LogCapture log;
    start({.missingFiles = {"lm_backGround.jpg"}});
    EXPECT_EQ(app().findByName("lm_backGround"), nullptr);
    EXPECT_NE(app().find("play"), nullptr);
    // Counts just the lines that name the picture, so other log output does not disturb the
    // result.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("lm_backGround") != std::string::npos; }),
              1);
}

struct BackdropRow {
    int w, h;
    double scale;
};
class MainMenuBackdrop : public MainMenu, public testing::WithParamInterface<BackdropRow> {};

// The backdrop always covers the visible area, scaled by the larger need.
TEST_P(MainMenuBackdrop, CoversTheVisibleArea) {
    start({.windowWidth = GetParam().w, .windowHeight = GetParam().h});
    auto* backdrop = app().findByName("lm_backGround");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_NEAR(backdrop->xScale, GetParam().scale, 1e-9);
    const auto b = backdrop->contentBounds();
    namespace sys = engine::system;
    // The picture may reach past the visible area but not fall short of it, hence one-sided
    // comparisons; 1e-6 absorbs rounding.
    EXPECT_LE(b.xMin, sys::screenOriginX() + 1e-6);
    EXPECT_LE(b.yMin, sys::screenOriginY() + 1e-6);
    EXPECT_GE(b.xMax, sys::screenOriginX() + sys::viewableWidth() - 1e-6);
    EXPECT_GE(b.yMax, sys::screenOriginY() + sys::viewableHeight() - 1e-6);
}

// The scale is the larger of width / 506 and height / 320. At 500 x 320 that is max(0.988, 1) = 1,
// at 480 x 360 the height decides with 1.125, and at 600 x 320 the width with about 1.186.
INSTANTIATE_TEST_SUITE_P(Windows, MainMenuBackdrop,
                         testing::Values(BackdropRow{480, 320, 1}, BackdropRow{500, 320, 1},
                                         BackdropRow{480, 360, 360.0 / 320}, BackdropRow{600, 320, 600.0 / 506}));

class MainMenuNetworkButton : public MainMenu, public testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(MainMenuNetworkButton, ShowsWhereThePlatformHasAGameNetwork) {
    start({.profile = GetParam().first, .windowWidth = 0, .windowHeight = 0});
    EXPECT_EQ(app().find("gamecenter") != nullptr, GetParam().second);
    // Present on each listed profile, so a missing "gamecenter" cannot be explained by a menu that
    // was not built.
    EXPECT_NE(app().find("facebook"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Profiles, MainMenuNetworkButton,
                         testing::Values(std::pair{"linux", true}, std::pair{"ios", true},
                                         std::pair{"android", false}, std::pair{"kindle-fire", false},
                                         std::pair{"win-simulator", false}, std::pair{"mac-simulator", false}),
                         [](const auto& row) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so "kindle-fire" becomes "kindlefire". The names
                             // must also stay distinct once the hyphens are gone.
                             std::string name = row.param.first;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
