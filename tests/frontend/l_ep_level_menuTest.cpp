/*
 * Checks which level buttons are open, which stars they show, and what a tap on one sets going.
 * The buttons take their look from the save when the grids are built, so the tests start a game,
 * change scores or switches, rebuild and then read the buttons. The tap tests also bring grid 1
 * into place and follow the tap along the clock: state is saved at once, the page darkens for a
 * second and a half, then the level and its music start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frontend/FrontEndFixture.h"
#include "frontend/LevelLocks.h"
#include "frontend/l_ep_level_menu.h"
#include "frontend/slider_lvl.h"
#include "shell/l_gameMain.h"

namespace {

using frontendtest::FrontEndTest;
using frontendtest::GameSetup;

// Level files of episode 1 but 12 and 17, and level 1 of episode 2.
std::vector<std::string> fixtureLevels() {
    // Gives 28 files for episode 1, one for episode 2 and none for episode 3. The gaps at 12 and
    // 17 let the tests tell a level locked for want of a file from one locked for want of a score.
    std::vector<std::string> names;
    for (int n = 1; n <= 30; ++n)
        if (n != 12 && n != 17) names.push_back(game::levelName(1, n));
    names.push_back(game::levelName(2, 1));
    return names;
}

class LevelGrid : public FrontEndTest {
protected:
    void rebuild() {
        game::require<game::l_gameMain>()->CoreScreens("GameToLevel");
        app().advanceMs(1200);  // the rebuild's menu music has started
        // The rebuild makes calls of its own; emptying the record leaves only those that a later
        // tap causes.
        screens().calls.clear();
    }
    // The records are indexed by level number, so level 1 is element 1 and not element 0.
    void best(int e, int n, double score) { g().ep_[std::to_string(e)][static_cast<std::size_t>(n)].bestHighScore = score; }
    engine::DisplayObject* image(int e, int n) { return app().find(game::levelName(e, n)); }
    // The picture carries the level's name, but the button's data hangs on the group around it,
    // one step up.
    game::LevelButton& button(int e, int n) { return image(e, n)->parent()->data<game::LevelButton>(); }
    // A button counts as open by its base. The number must be visible along with it and the closed
    // picture must be its opposite, so a half-switched button fails in whichever test reads it.
    bool open(int e, int n) {
        auto& b = button(e, n);
        const bool shown = b.rndBase->isVisible;
        EXPECT_EQ(b.number->isVisible, shown) << n;
        EXPECT_EQ(b.closed->isVisible, !shown) << n;
        return shown;
    }
    std::vector<int> openLevels(int e) {
        std::vector<int> out;
        for (int n = 1; n <= 30; ++n)
            if (open(e, n)) out.push_back(n);
        return out;
    }
    bool gameMusicStarted() {
        for (const auto& c : audioCalls(engine::audio::Op::Play))
            if (c.sound.rfind("Mx_In-Game", 0) == 0) return true;
        return false;
    }
    // Grid 1 on screen at page 1, as the card tap leaves it.
    void show() {
        // The grid is moved straight into place instead of through a card tap. The audio record is
        // then emptied, so clicks and fades counted later belong to the level tap.
        g().levelMenu_dis[0]->y = 0;
        app().advanceMs(300);
        audio().clearCalls();
    }
};

TEST_F(LevelGrid, LevelsOpenByTheirFilesAndTheScoresBeforeThem) {
    struct Row {
        const char* name;
        std::function<void()> prepare;
        std::vector<int> episode1, episode2;
    };
    std::vector<int> withFiles;
    for (int n = 1; n <= 30; ++n)
        if (n != 12 && n != 17) withFiles.push_back(n);
    // A level opens when it has a file and either it or the level before it has a score. With 11
    // won, 12 stays locked for want of a file, and 13 stays locked because 12 has no score. The
    // step from 15 to 16 crosses a page of the grid, and the rule must not notice.
    const Row rows[] = {
        {"fresh save", [] {}, {1}, {1}},
        {"level 4 won opens 5, not 6", [this] { best(1, 4, 50); }, {1, 4, 5}, {1}},
        {"level 15 won opens 16 on the next page", [this] { best(1, 15, 50); }, {1, 15, 16}, {1}},
        {"a level without a file stays locked, and so does the one after it", [this] { best(1, 11, 50); },
         {1, 11}, {1}},
        {"a won level whose file went stays locked", [this] { best(1, 17, 50); }, {1}, {1}},
        {"the rule never looks across episodes", [this] { best(1, 30, 50); }, {1, 30}, {1}},
        {"levelLock opens every level that has a file", [this] { rec().levelLock = 1; }, withFiles, {1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new start for each row keeps the scores of one row out of the next.
        start({.levelFiles = fixtureLevels()});
        row.prepare();
        rebuild();
        EXPECT_EQ(openLevels(1), row.episode1);
        EXPECT_EQ(openLevels(2), row.episode2);
        // Episode 3 has no level files here, yet its first level is open: the first level of an
        // episode does not depend on its file.
        EXPECT_EQ(openLevels(3), std::vector<int>{1});
    }
}

TEST_F(LevelGrid, TheUnlockSwitchOpensEveryLevelWithAFile) {
    start({.unlock = true, .levelFiles = fixtureLevels()});
    std::vector<int> withFiles;
    for (int n = 1; n <= 30; ++n)
        if (n != 12 && n != 17) withFiles.push_back(n);
    EXPECT_EQ(openLevels(1), withFiles);
    EXPECT_EQ(openLevels(2), std::vector<int>{1});
}

TEST_F(LevelGrid, StarsFollowTheBestStarCount) {
    start({.levelFiles = fixtureLevels()});
    // Counts of 1 to 3 light that many stars from the left. The values 4 and -1 stand for a
    // damaged save and light none.
    const std::pair<double, std::vector<bool>> rows[] = {
        {0, {false, false, false}}, {1, {true, false, false}}, {2, {true, true, false}},
        {3, {true, true, true}},    {4, {false, false, false}}, {-1, {false, false, false}},
    };
    for (int i = 0; i < 6; ++i) g().ep_["1"][static_cast<std::size_t>(i + 1)].MaxStars = rows[i].first;
    rebuild();
    for (int i = 0; i < 6; ++i) {
        const auto& b = button(1, i + 1);
        const std::vector<bool> shown{b.stars[0]->isVisible, b.stars[1]->isVisible, b.stars[2]->isVisible};
        EXPECT_EQ(shown, rows[i].second) << "MaxStars " << rows[i].first;
    }
}

TEST_F(LevelGrid, ALevelTapRemembersThePlaceDarkensThePageAndLoadsTheLevel) {
    start({.levelFiles = fixtureLevels()});
    // Level 5 can be tapped only because level 4 has a score, and that takes effect with the
    // rebuild.
    best(1, 4, 50);
    rebuild();
    show();
    // Reset first, so the 5 checked below can only come from the tap.
    rec().last_complete = 0;
    tap("ep_1_lvl_5");
    EXPECT_EQ(g().BackButton, "game");
    EXPECT_TRUE(g().mainMenu_dis->data<game::MainMenuFields>().canMove);
    EXPECT_TRUE(game::require<game::slider_lvl>()->levelHit);
    EXPECT_EQ(rec().last_ep.text(), "1");
    EXPECT_EQ(rec().last_ep_slider.num(), 1);
    EXPECT_EQ(rec().lastSlider_ep_1.num(), 1);
    EXPECT_EQ(rec().last_complete.num(), 5) << "the level's number, not its episode";
    // The cover lies inside the tapped button's page, under the button.
    auto* holder = image(1, 5)->parent();
    auto* page = holder->parent();
    auto* overlay = app().findByName("screen_overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parent(), page);
    // The last child is drawn on top. The tapped button has been brought to the front of its page,
    // so it stays bright while the cover dims the others.
    EXPECT_EQ(page->child(page->numChildren()), holder);
    const auto fades = audioCalls(engine::audio::Op::FadeOut);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].channel, 2);
    EXPECT_EQ(fades[0].fadeMs, 1499);
    app().advanceMs(1400);
    // The cover goes from 0 to 0.9 over 1500 ms, so after 1400 it stands at about 0.84 and nothing
    // has been loaded yet.
    EXPECT_NEAR(overlay->alpha, 0.9 * 1400 / 1500, 0.05);
    EXPECT_TRUE(screens().calls.empty());
    // 1600 ms after the tap the fade is over and the level is chosen; the fake level gets its call
    // within the next 100 ms.
    app().advanceMs(200);
    EXPECT_EQ(g().curLevel, "ep_1_lvl_5");
    app().advanceMs(100);
    EXPECT_NE(std::find(screens().calls.begin(), screens().calls.end(), "setLevel ep_1_lvl_5"), screens().calls.end());
    EXPECT_TRUE(gameMusicStarted());
}

TEST_F(LevelGrid, TheMusicHandOverFollowsTheSwitchesAndTheFirstLevel) {
    struct Row {
        const char* level;
        int sound, music;
        bool gameMusic;
    };
    // The game music starts only with both switches at 0 and on a level other than the first. The
    // menu music ends in all four rows.
    for (const Row row : {Row{"ep_1_lvl_2", 0, 0, true}, Row{"ep_1_lvl_2", 1, 0, false},
                          Row{"ep_1_lvl_2", 0, 1, false}, Row{"ep_1_lvl_1", 0, 0, false}}) {
        SCOPED_TRACE(std::string(row.level) + " " + std::to_string(row.sound) + std::to_string(row.music));
        start({.levelFiles = fixtureLevels()});
        rec().levelLock = 1;
        rebuild();
        show();
        // Set after the rebuild and just before the tap, so the tap itself has to read the
        // switches.
        rec().sound_setting = row.sound;
        rec().music_setting = row.music;
        tap(row.level);
        app().advanceMs(1600);
        EXPECT_FALSE(g().menuMusic);
        EXPECT_EQ(gameMusicStarted(), row.gameMusic);
    }
}

TEST_F(LevelGrid, ASecondTapWhileTheFirstLevelStartsIsIgnored) {
    start({.levelFiles = fixtureLevels()});
    rec().levelLock = 1;
    rebuild();
    show();
    tap("ep_1_lvl_2");
    // 200 ms is well inside the darkening of 1500, so the first level is chosen but not yet loaded
    // when the second tap comes.
    app().advanceMs(200);
    const int clicked = clicks();
    tap("ep_1_lvl_3");
    app().advanceMs(100);
    EXPECT_EQ(clicks(), clicked) << "ignored before its click";
    EXPECT_EQ(rec().last_complete.num(), 2);
    app().advanceMs(1400);
    EXPECT_EQ(g().curLevel, "ep_1_lvl_2");
}

TEST_F(LevelGrid, ATapUnderAnotherTapsFocusFreezesNothing) {
    start({.levelFiles = fixtureLevels()});
    show();
    g().focus = true;
    tap("ep_1_lvl_1");
    // Longer than the darkening, so a load wrongly set off by the tap would have happened by now.
    app().advanceMs(1600);
    // Both flags belong to a tap that was accepted. Set by a dropped one, they would stay set with
    // no level load to follow.
    EXPECT_FALSE(game::require<game::slider_lvl>()->levelHit);
    EXPECT_FALSE(g().mainMenu_dis->data<game::MainMenuFields>().canMove);
    EXPECT_EQ(g().curLevel, "");
}

} // namespace
