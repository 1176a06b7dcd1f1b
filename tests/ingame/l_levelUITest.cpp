/*
 * Builds the level's HUD through createlevelUI() and checks its spirit bar, gear slide-out,
 * time-freeze button, edge glows and event wiring. Tests change the save or the level's groups
 * first, then call build() and read the object references kept in the fields of g().gameUI_dis.
 * Layout is measured against the viewport's visible area, which a window of another shape makes
 * larger than the content area, so the last suite repeats the edge checks in several window sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/HitTest.h"
#include "ingame/InLevelFixture.h"

namespace {

using game::LevelHudFields;

class Hud : public ::testing::Test, public ingametest::InLevel {
protected:
    explicit Hud(engine::TestAppConfig cfg = {}) : InLevel(cfg) {}
    // The reference points into the data of the current HUD group, so it must not be used once
    // that group is removed or replaced.
    LevelHudFields& build() {
        game::require<game::l_levelUI>()->createlevelUI();
        return *game::fieldsOf<LevelHudFields>(g().gameUI_dis);
    }
    double originX() { return app.engine().viewport().screenOriginX(); }
    double originY() { return app.engine().viewport().screenOriginY(); }
    double W() { return app.engine().viewport().viewableWidth(); }
    double H() { return app.engine().viewport().viewableHeight(); }
    static bool isInside(const engine::DisplayObject* o, const engine::DisplayObject* group) {
        for (; o; o = o->parent())
            if (o == group) return true;
        return false;
    }
    // An object can be seen only if it and every group above it are visible and not fully
    // transparent, so the walk goes up to the root. Alpha 0 on a group thus hides all it holds.
    static bool shownOnScreen(const engine::DisplayObject* o) {
        for (; o; o = o->parent())
            if (!o->isVisible || o->alpha <= 0) return false;
        return true;
    }
};

TEST_F(Hud, TheSpiritBarsGreenEndsAtThePowersLimit) {
    const struct {
        // The green covers 12 units plus a thirtieth of the power, out of 45.33 for the whole
        // width. Power 500 gives 28.67 units, a share of about 0.632; power 1000 gives 12 + 33.33,
        // the full width.
        double power, share;
    } rows[] = {{0, 12 / 45.333333333333336}, {500, (12 + 500 / 30.0) / 45.333333333333336}, {1000, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.power);
        g().g_saveData[1].skill_power = row.power;
        auto& f = build();
        EXPECT_NEAR(f.SB_IMAGECOLOR->x - originX(), row.share * W(), 1e-9);
        EXPECT_EQ(f.resetX, f.SB_IMAGECOLOR->x);
        // The arrow's left edge starts one unit right of the green's end, and resetX holds that
        // end itself.
        EXPECT_NEAR(f.orGX, f.SB_IMAGECOLOR->x + 1, 1e-9);
        EXPECT_NEAR(f.SB_ARROW->contentBounds().xMin, f.orGX, 1e-6);
        // The bar is not inside the HUD group, so it is cleared here before the next pass builds
        // another.
        game::cleanGroup(f.SB_DISGROUP);
    }
    EXPECT_NEAR(12 / 45.333333333333336, 0.2647, 1e-4);
}

TEST_F(Hud, RefreshingTheBarFollowsPowerBoughtInTheLevel) {
    auto& f = build();
    const double before = f.SB_IMAGECOLOR->x;
    // The save changes after the build, so the bar has to be moved by the refresh alone, along
    // with resetX and the arrow.
    g().g_saveData[1].skill_power = 1000;
    game::require<game::l_levelUI>()->refreshSpiritBar();
    EXPECT_NEAR(f.SB_IMAGECOLOR->x, originX() + W(), 1e-9);
    EXPECT_GT(f.SB_IMAGECOLOR->x, before);
    EXPECT_EQ(f.resetX, f.SB_IMAGECOLOR->x);
    EXPECT_NEAR(f.SB_ARROW->contentBounds().xMin, f.orGX, 1e-6);
}

TEST_F(Hud, TheOffMarksShowTheSettings) {
    for (const int setting : {0, 1}) {
        SCOPED_TRACE(setting);
        g().g_saveData[1].sound_setting = setting;
        // The two settings are kept opposite, so marks wired to each other's setting would fail. A
        // setting of 1 shows its off mark.
        g().g_saveData[1].music_setting = 1 - setting;
        auto& f = build();
        EXPECT_EQ(f.offObj->alpha, setting);
        EXPECT_EQ(f.myOff->alpha, 1 - setting);
    }
}

TEST_F(Hud, EveryControlHandsItsIdToTheRouter) {
    auto& f = build();
    ASSERT_TRUE(f.GearBut);
    EXPECT_TRUE(f.GearBut.same(f.GEAR));
    std::vector<engine::ObjRef<>> controls{f.GEAR, f.REPLAY, f.timefreeze_dis};
    for (const auto& member : f.GEAROBJECTS) controls.push_back(member);
    for (const auto& control : controls) {
        auto tap = game::FakeTap(control, control->id);
        control->dispatchEvent(tap);
    }
    std::vector<std::string> ids;
    for (const auto& t : fakes.log.taps) ids.push_back(t.buttonId);
    // The gear, replay and time-freeze ids come first because they were put into the list first;
    // the other five are the slide-out's members in their own order.
    EXPECT_EQ(ids, (std::vector<std::string>{"pause_in", "replay", "timefreeze", "sound", "music", "num", "avatar",
                                             "bomb"}));
    EXPECT_GE(game::require<game::LG>()->eventListObjects(), 8u);
}

TEST_F(Hud, TheBackKeyInPlayPressesTheGear) {
    auto& f = build();
    g().BackButton = "game_a";
    backKey();
    ASSERT_EQ(fakes.log.taps.size(), 1u);
    EXPECT_EQ(fakes.log.taps[0].id, "pause_in");
    EXPECT_EQ(fakes.log.taps[0].buttonId, f.GEAR->id);
}

TEST_F(Hud, TheSlideOutIsHiddenInOrderBehindTheGear) {
    auto& f = build();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(f.GEAROBJECTS[i]->isVisible);
        // Members stand 50 apart, the first 53 from the gear: offsets 53, 103, 153, 203 and 253.
        EXPECT_NEAR(f.GEAROBJECTS[i]->x, f.GEAR->x + 53 + 50 * i, 1e-9);
        EXPECT_EQ(f.GEAROBJECTS[i]->y, f.GEAR->y);
    }
    EXPECT_EQ(f.myRec->width(), 20);
    EXPECT_EQ(f.myRec->height(), 54);
    EXPECT_FALSE(f.myRec->isVisible);
    EXPECT_EQ(f.slider_left->child(1), f.myRec.get()) << "the backing behind the members";
    auto* hud = g().gameUI_dis.get();
    EXPECT_EQ(hud->child(1), f.screen_overlay.get()) << "the overlay rearmost";
    EXPECT_EQ(hud->child(hud->numChildren()), f.GEAR.get()) << "the gear in front";
    EXPECT_FALSE(f.timefreeze_dis->isVisible);
    EXPECT_EQ(f.screen_overlay->alpha, 0);
    EXPECT_TRUE(isInside(f.levelText.get(), f.GEAROBJECTS[0].get()));
    EXPECT_EQ(InLevel::textOf(f.levelText), "0-0");
}

TEST_F(Hud, TheTimeFreezeBaseTakesTapsAtAlphaZero) {
    auto& f = build();
    f.timefreeze_dis->isVisible = true;
    f.freezePlate->isVisible = false;
    // Starts at 2 because children count from 1 and the first is the base under test. With the
    // others hidden, a hit can come only from that transparent base.
    for (int i = 2; i <= f.timefreeze_dis->numChildren(); ++i) f.timefreeze_dis->child(i)->isVisible = false;
    const auto hits = engine::display::hitTest(app.stage(), {f.timefreeze_dis->x, f.timefreeze_dis->y});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->parent(), f.timefreeze_dis.get());
    EXPECT_EQ(hits.front()->alpha, 0);
}

// The bar and glows must hang outside the HUD group, since a group's alpha of 0 would hide them
// too. The gear is inside it and serves as the counter-check.
TEST_F(Hud, TheBarAndTheGlowsStayShownWhileTheHudIsHidden) {
    auto& f = build();
    f.SB_DISGROUP->isVisible = true;
    for (const auto& glow : f.BORDER) glow->isVisible = true;
    g().gameUI_dis->alpha = 0;
    EXPECT_TRUE(shownOnScreen(f.SB_DISGROUP.get()));
    for (const auto& glow : f.BORDER) EXPECT_TRUE(shownOnScreen(glow.get()));
    EXPECT_FALSE(shownOnScreen(f.GEAR.get()));
}

TEST_F(Hud, ARemovedHudGroupBringsFreshLevelGroups) {
    engine::LogCapture log;
    auto oldLevel = g().level_display;
    // The global still refers to the removed group, unlike the next test, where it is empty. Here
    // the build replaces the level's groups as well, not just the HUD.
    g().gameUI_dis->removeSelf();
    auto hud = game::require<game::l_levelUI>()->createlevelUI();
    EXPECT_TRUE(log.contains("made afresh"));
    EXPECT_FALSE(oldLevel.same(g().level_display));
    ASSERT_TRUE(g().coreGame_dis);
    EXPECT_EQ(hud->parent(), g().coreGame_dis.get());
    EXPECT_EQ(hud.get(), g().gameUI_dis.get());
    EXPECT_TRUE(g().bground_dis && g().ground_dis);
}

TEST_F(Hud, NoHudGroupYetMakesAnEmptyOne) {
    g().gameUI_dis.reset();
    auto hud = game::require<game::l_levelUI>()->createlevelUI();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud.get(), g().gameUI_dis.get());
}

TEST_F(Hud, AMissingFrameDrawsNothingAndIsLoggedOnce) {
    engine::LogCapture log;
    game::ingame::FrameArt art("is_lm_level_ui");
    auto a = art.image("no_such_frame", 10, 10, nullptr);
    // Asked for twice from the same FrameArt, so the count below can tell one report per name from
    // one per call.
    auto b = art.image("no_such_frame", 10, 10, nullptr);
    EXPECT_FALSE(a->isVisible);
    EXPECT_TRUE(a->isHitTestable) << "a button keeps its hit area";
    int lines = 0;
    for (const auto& line : log.lines()) lines += line.find("no_such_frame") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // With no strings loaded, a line number beyond the end gives an empty text instead of a bad
    // read.
    g().STR_.clear();
    EXPECT_EQ(game::stringLine(41), "");
}

// The gear, the replay and the glows follow the visible edges of the window.
struct WindowCase {
    int w, h;
};

class HudEdges : public Hud, public ::testing::WithParamInterface<WindowCase> {
protected:
    // The window size has to reach the fixture's constructor, before the app is set up. gtest sets
    // the parameter before it constructs the fixture, so GetParam() works here.
    HudEdges() : Hud({.windowWidth = GetParam().w, .windowHeight = GetParam().h}) {}
};

TEST_P(HudEdges, FollowTheVisibleArea) {
    auto& f = build();
    const double left = originX(), top = originY(), right = originX() + W(), bottom = originY() + H();
    EXPECT_NEAR(f.GEAR->x, left + 32, 1e-9);
    // The visible top is zero or negative, so subtracting it moves the gear down: with top at -20,
    // y is 310. The gear thus keeps its distance from the bottom edge.
    EXPECT_NEAR(f.GEAR->y, 290 - top, 1e-9);
    EXPECT_NEAR(f.REPLAY->x, right - 32, 1e-9);
    EXPECT_EQ(f.REPLAY->y, f.GEAR->y);
    EXPECT_EQ(f.timefreeze_dis->x, 240);
    const auto box = [](const engine::ObjRef<>& o) { return o->contentBounds(); };
    EXPECT_NEAR(box(f.BORDER[0]).yMin, top, 1e-6);
    EXPECT_NEAR(box(f.BORDER[1]).yMax, bottom, 1e-6);
    EXPECT_NEAR(box(f.BORDER[2]).xMin, left, 1e-6);
    EXPECT_NEAR(box(f.BORDER[3]).xMax, right, 1e-6);
    EXPECT_NEAR(box(f.BORDER[0]).width(), W(), 1e-6);
    EXPECT_NEAR(box(f.BORDER[2]).height(), H(), 1e-6);
    EXPECT_NEAR(box(f.screen_overlay).width(), W(), 1e-6);
}

// The first two windows share the 3:2 shape at different scales, the third is wider and the fourth
// taller, so both side and top margins get tried.
INSTANTIATE_TEST_SUITE_P(Windows, HudEdges,
                         ::testing::Values(WindowCase{480, 320}, WindowCase{960, 640}, WindowCase{1136, 640},
                                           WindowCase{1024, 768}),
                         [](const auto& row) { return std::to_string(row.param.w) + "x" + std::to_string(row.param.h); });

} // namespace
