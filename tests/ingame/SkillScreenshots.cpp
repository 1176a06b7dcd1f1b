// Pictures of the skill screen, its pop-ups and the tutorials for a person to
// look at, at both art resolutions. Written only when SP_SHOTS_DIR names a
// folder; otherwise skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ingame/SkillFixture.h"
#include "ingame/l_tutorial.h"

namespace {

// SkillGame already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class Shots : public ingametest::SkillGame, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    Shots() : SkillGame(GetParam()) {}
    // Skipping here keeps the test body from running, but the constructor has already started the
    // game by then.
    void SetUp() override {
        const char* dir = std::getenv("SP_SHOTS_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "SP_SHOTS_DIR not set";
        dir_ = dir;
        std::filesystem::create_directories(dir_);
    }
    void shot(const std::string& name) {
        // Gives slides and fades time to finish before the picture is taken. The window width ends
        // the file name, so the two sizes don't overwrite each other: skill_menu_480.png and
        // skill_menu_960.png.
        app().advanceMs(400);
        const auto file = dir_ + "/" + name + "_" + std::to_string(GetParam().first) + ".png";
        EXPECT_TRUE(app().screenshot(file)) << file;
    }
    void stage() {
        for (const char* id : {"power", "power", "speed", "bomb"}) {
            tap(id);
            app().advanceFrames(1);
        }
    }
    void popups(const std::string& where) {
        for (const char* id : {"infopower", "infospeed", "infotime", "infobomb"}) {
            tap(id);
            shot(std::string(id) + "_" + where);
            // Each pop-up must be closed before the next is opened, because the screen beneath
            // takes no taps while one is up.
            tapOn(screen().INFOEXIT);
            app().advanceFrames(2);
        }
    }
    std::string dir_;
};

TEST_P(Shots, MenuMode) {
    setSkills(260, 370, 1000, 0, 2);
    showMenuScreen();
    shot("skill_menu");
    popups("menu");
    stage();
    shot("skill_menu_staged");
}

TEST_P(Shots, LevelModes) {
    setSkills(260, 370, 1000, 0, 2);
    enterLevel();
    openInLevel(false);
    shot("skill_game");
    popups("game");
    stage();
    shot("skill_game_staged");
    // Confirms the staged steps and closes the screen into the level, so that it can be opened
    // again in its other mode.
    back();
    app().advanceMs(200);
    g().level_display->data<game::LevelDisplayFields>().GUI_MODE = "wonlevel";
    g().gameUI_dis->isVisible = false;  // the win hides it
    openInLevel(true);
    shot("skill_next");
    stage();
    shot("skill_next_staged");
}

TEST_P(Shots, Tutorials) {
    enterLevel();
    auto tutorial = game::require<game::l_tutorial>();
    // Takes a picture of each page and taps forward between them, so n pages need n - 1 forward
    // taps and a single page none. The exit tap at the end closes the tutorial before the next one
    // is created.
    const auto pages = [&](const std::string& name, int n) {
        for (int p = 1; p <= n; ++p) {
            shot(name + "_" + std::to_string(p));
            if (p < n) {
                engine::Event next = game::FakeTap({}, "forward");
                game::require<game::l_tutorial>()->onTap(next);
            }
        }
        engine::Event close = game::FakeTap({}, "exit");
        game::require<game::l_tutorial>()->onTap(close);
        g().gameUI_dis->isVisible = false;  // as the level hides it before an overlay
    };
    g().gameUI_dis->isVisible = false;
    tutorial->createSlashUI();
    pages("tutorial_slash", 2);
    tutorial->createDragUI();
    pages("tutorial_drag", 3);
    tutorial->createGlassUI();
    pages("tutorial_glass", 1);
    tutorial->createCannonUI();
    pages("tutorial_cannon", 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Shots, ::testing::Values(std::pair{480, 320}, std::pair{960, 640}),
                         [](const auto& row) { return std::to_string(row.param.first); });

} // namespace
