/*
 * Checks three things around the level screen: the timing of the gear panel's items and of the
 * restored score board, where the editor drops a new object, and which control the back key
 * reaches in each GUI_MODE. Each scenario starts a RouterRun, calls the function or key under test
 * and advances the app clock, since many results appear after a delay. The editor is replaced by a
 * small hook object whose static fields the test sets and reads.
 */
#include <gtest/gtest.h>

#include <array>

#include "level/EditorPlacement.h"
#include "level/GearMenu.h"
#include "level/RouterRun.h"
#include "leveldata/LevelObject.h"

namespace {

using leveltest::displayFields;
using leveltest::hudFields;
using leveltest::rootFields;
using leveltest::RouterRun;

// Which items are shown, item 1 first: "10100".
std::string shown() {
    std::string out;
    for (auto& item : hudFields()->GEAROBJECTS) out += item->isVisible ? '1' : '0';
    return out;
}

// When each item last changed to shown, on the frame clock from now.
std::array<double, 5> changeTimes(RouterRun& run, bool to) {
    // -1 means not changed yet. An item that does not change within the 400 ms keeps it and so
    // fails the lower bounds in the caller.
    std::array<double, 5> at{-1, -1, -1, -1, -1};
    const double t0 = run.app.now();
    while (run.app.now() - t0 < 400) {
        // The state is looked at once per frame, so a time found can be up to one frame later than
        // the timer behind it.
        run.app.advanceFrames(1);
        for (int i = 0; i < 5; ++i)
            if (at[i] < 0 && hudFields()->GEAROBJECTS[i]->isVisible == to) at[i] = run.app.now() - t0;
    }
    return at;
}

TEST(GearMenu, ItemsAppearFromTheGearOutwardsAndGoOutermostFirst) {
    RouterRun run;
    run.play();
    game::level::showGearItems(*run.runtime());
    const auto shownAt = changeTimes(run, true);
    game::level::hideGearItems(*run.runtime());
    // The second measurement starts its own clock at the hide, so its times count from there and
    // not from the show.
    const auto hiddenAt = changeTimes(run, false);
    constexpr double kFrame = 1000.0 / 30;
    for (int i = 0; i < 5; ++i) {
        // Showing goes up in steps of 60 ms, from 60 for item 0 to 300 for item 4. Hiding runs the
        // other way in steps of 30 ms: item 4 at 30, item 0 at 150. The upper bounds allow one
        // frame more, and 1 ms is left for rounding.
        EXPECT_GE(shownAt[i], 60.0 * (i + 1) - 1) << i;
        EXPECT_LE(shownAt[i], 60.0 * (i + 1) + kFrame + 1) << i;
        EXPECT_GE(hiddenAt[i], 30.0 * (5 - i) - 1) << i;
        EXPECT_LE(hiddenAt[i], 30.0 * (5 - i) + kFrame + 1) << i;
    }
}

TEST(GearMenu, AHideCancelsThePendingShow) {
    RouterRun run;
    run.play();
    game::level::showGearItems(*run.runtime());
    // At 100 ms the first item is out and the second is due at 120.
    run.app.advanceMs(100);
    game::level::hideGearItems(*run.runtime());
    // Long enough for all the cancelled steps, the last due 300 ms after the show, to have come up
    // again.
    run.app.advanceMs(400);
    EXPECT_EQ(shown(), "00000");
}

TEST(GearMenu, RestoredScoreBoardHiddenAtOnceStaysHidden) {
    RouterRun run;
    run.play();
    auto& sb = run.g().gameUI_dis->data<game::ScoreBoardFields>();
    sb.score_board = engine::display::newGroup(run.g().gameUI_dis);
    sb.orgX = 60;
    sb.orgY = 12;
    sb.orgXS = sb.orgYS = 0.8;
    // Moved and enlarged first, so the checks see the board return to its stored place and scale.
    sb.score_board->x = 240;
    sb.score_board->xScale = 2;
    game::level::restoreScoreBoard(*run.runtime());
    // Hidden after the restore has begun. The fade that follows may raise alpha but must not make
    // the board visible.
    sb.score_board->isVisible = false;
    EXPECT_EQ(sb.score_board->x, 60);
    EXPECT_EQ(sb.score_board->y, 12);
    EXPECT_EQ(sb.score_board->xScale, 0.8);
    EXPECT_EQ(sb.score_board->alpha, 0);
    // Place and scale are back at once, but alpha is still 0 after 1900 ms and has reached 1 by
    // 2400 ms.
    run.app.advanceMs(1900);
    EXPECT_EQ(sb.score_board->alpha, 0);
    run.app.advanceMs(500);
    EXPECT_NEAR(sb.score_board->alpha, 1, 1e-9);
    EXPECT_FALSE(sb.score_board->isVisible);
}

TEST(GearMenu, AvatarExitResumesPlay) {
    RouterRun run;
    run.play();
    run.runtime()->levelPause();
    run.g().gameUI_dis->isVisible = false;
    // The overlay starts on screen; leaving the avatar screen parks it at -2000, out of view.
    hudFields()->screen_overlay->x = 240;
    game::level::avatarExit(*run.runtime());
    EXPECT_TRUE(run.g().gameUI_dis->isVisible);
    EXPECT_EQ(hudFields()->screen_overlay->x, -2000);
    EXPECT_FALSE(run.runtime()->isLevelPaused());
    EXPECT_TRUE(run.runtime()->ruleCheckOn());
    EXPECT_FALSE(game::level::panelMoving());
}

// The editor's side of a drop: its current layer and the selection.
struct FakeEditor : engine::Module, game::EditorHooks {
    static constexpr const char* kName = "edit";
    bool pickObject(engine::Event&) override { return false; }
    bool objTouch(engine::Event&) override { return false; }
    int editLayer() override { return layer; }
    void focuse(engine::Group* obj) override { focused = obj; }
    // Static, so the test can set the layer and read the selection without holding the instance
    // that provide() registers.
    static inline int layer = 6;
    static inline engine::Group* focused = nullptr;
};

TEST(EditorPlacement, DropsAtTheViewCentreOnTheEditorsLayer) {
    RouterRun run;
    run.play();
    game::screenServices().editorHooks = game::provide<game::EditorHooks, FakeEditor>();
    // Set again because static values outlive a test.
    FakeEditor::layer = 6;
    auto root = run.g().level_display;
    root->x = -100;  // the view scrolled: the centre is elsewhere in level points
    // Taken after the scroll. At scale 1, a view moved by -100 turns the screen's x of 240 into
    // 340 in level points.
    const engine::Point centre = root->contentToLocal({240, 160});
    auto first = engine::display::newGroup();
    first->name = "point_1";
    first->data<game::leveldata::LevelObject>().objType = game::leveldata::LevelValue::text("mover");
    game::level::addObjectToLevel(*run.runtime(), first);
    auto second = engine::display::newGroup();
    second->name = "point_2";
    game::level::addObjectToLevel(*run.runtime(), second);
    EXPECT_NEAR(first->x, centre.x, 1e-9);
    EXPECT_NEAR(first->y, centre.y, 1e-9);
    // The second drop lands 30 points to the right of the first, so the two do not cover each
    // other.
    EXPECT_NEAR(second->x, centre.x + 30, 1e-9);
    EXPECT_EQ(first->parent(), run.g().ground_dis.get());
    EXPECT_EQ(first->data<game::leveldata::LevelObject>().layer.asNumber().value_or(0), 6);
    EXPECT_EQ(FakeEditor::focused, second.get());
    auto one = engine::display::newGroup();
    // One coordinate alone is not used: the object goes to the view centre. Both are needed to
    // place it, as the next drop shows.
    game::level::addObjectToLevel(*run.runtime(), one, 100);
    EXPECT_NEAR(one->x, centre.x, 1e-9);
    auto both = engine::display::newGroup();
    game::level::addObjectToLevel(*run.runtime(), both, 100, 50);
    EXPECT_EQ(both->x, 100);
    EXPECT_EQ(both->y, 50);
    // The hooks sit in the shared screen services and not in the run, so they are taken out again
    // before the next test.
    game::screenServices().editorHooks = {};
}

TEST(EditorPlacement, WithoutAnEditorItLandsOnThePhysicsLayer) {
    RouterRun run;
    run.play();
    auto obj = engine::display::newGroup();
    game::level::addObjectToLevel(*run.runtime(), obj);
    EXPECT_EQ(obj->parent(), run.g().ground_dis.get());
}

// The back key in each GUI_MODE, through the shell's key path, reaches the
// control that mode names.
TEST(BackKey, EachModeReachesItsHandler) {
    // setUp brings the run into the mode, and reached tells from its effect whether the right
    // control was used.
    struct Case {
        const char* mode;
        std::function<void(RouterRun&)> setUp;
        std::function<bool(RouterRun&)> reached;
    };
    const Case cases[] = {
        {"", [](RouterRun&) {}, [](RouterRun& r) { return r.popGear() == 1; }},
        {"ftime",
         [](RouterRun& r) {
             // The freeze is started by a real press, with one point in the totem skill and one
             // spirit in the list. The back key must then end it.
             r.g().g_saveData[1].skill_totemtime = 1;
             r.runtime()->state().addSpiritlist(engine::display::newRect(0, 0, 5, 5));
             r.press(hudFields()->timefreeze_dis, "timefreeze");
         },
         [](RouterRun&) { return !rootFields()->isTimeFreeze; }},
        {"lostlevel",
         [](RouterRun& r) {
             r.g().gameLost_dis = engine::display::newGroup();
             r.g().gameLost_dis->name = "gameLost_dis";
             r.g().gameLost_dis->data<game::LevelFailFields>().replayButton =
                 engine::display::newRect(0, 0, 10, 10, r.g().gameLost_dis);
             // The mode is set by hand. The back key has to find the panel's stored replay button,
             // which leads to a single reset.
             displayFields()->GUI_MODE = "lostlevel";
         },
         [](RouterRun& r) { return r.resets.size() == 1; }},
        {"wonlevel",
         [](RouterRun& r) {
             // Ten points open the skill gate, so the tap leaves its mark in nextLevel: from
             // ep_1_lvl_2 to ep_1_lvl_3.
             r.g().g_saveData[1].skill_points = 10;
             r.g().gameWin_dis = engine::display::newGroup();
             r.g().gameWin_dis->data<game::LevelCompleteFields>().nextLevelBut =
                 engine::display::newRect(0, 0, 10, 10, r.g().gameWin_dis);
             displayFields()->levelWon = true;
             displayFields()->GUI_MODE = "wonlevel";
         },
         [](RouterRun& r) { return r.g().nextLevel.value_or("") == "ep_1_lvl_3"; }},
        {"spiritBomb",
         [](RouterRun& r) {
             r.g().gameBombUI_dis = engine::display::newGroup();
             r.g().gameBombUI_dis->data<game::BombPopupFields>().Button =
                 engine::display::newRect(0, 0, 10, 10, r.g().gameBombUI_dis);
             // Here the effect is that the popup is gone, so its group must exist before the key
             // is pressed.
             displayFields()->GUI_MODE = "spiritBomb";
         },
         [](RouterRun& r) { return !r.g().gameBombUI_dis; }},
    };
    for (const Case& c : cases) {
        RouterRun run;
        run.play();
        c.setUp(run);
        // Stops the test if a setup did not reach its mode; the key would otherwise be checked
        // against the wrong control.
        ASSERT_EQ(run.mode(), c.mode);
        run.backKey();
        // Covers the slowest effect in the table, such as the failed panel's replay about 500 ms
        // after its tap.
        run.app.advanceMs(1000);
        EXPECT_TRUE(c.reached(run)) << c.mode;
    }
}

} // namespace
