/*
 * Checks the tutorial overlays over a paused level: two with pages to turn and two of a single
 * page. Creating one pauses play and sets a GUI mode; its forward, backward and exit controls are
 * tapped through tap(), and exit puts the mode back, shows the HUD and resumes play. Exit appears
 * on the last page and then stays, so a test has to page to the end before it can close a pager.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "ingame/ScreenArt.h"
#include "ingame/SkillFixture.h"
#include "ingame/l_tutorial.h"

namespace {

using ingametest::SkillGame;

// A running level paused for its overlay, as the level's start leaves it.
class Tutorials : public SkillGame {
protected:
    Tutorials() {
        enterLevel();
        // The mode starts empty and the HUD hidden, so a test can tell what opening and closing
        // the overlay change.
        g().level_display->data<game::LevelDisplayFields>().GUI_MODE.reset();
        g().gameUI_dis->isVisible = false;
    }
    std::shared_ptr<game::l_tutorial> tutorial() { return game::require<game::l_tutorial>(); }
    // Finds the page text by its slash among the overlay's direct children, and gives "" if there
    // is none. The pointer cast comes first because the reference cast would throw on any other
    // type.
    std::string counter() {
        auto all = app().findAll([&](const engine::DisplayObject& o) {
            return o.parent() == g().tutorial_dis.get() && dynamic_cast<const game::BitmapText*>(&o) &&
                   dynamic_cast<const game::BitmapText&>(o).getText().find('/') != std::string::npos;
        });
        return all.empty() ? "" : dynamic_cast<game::BitmapText*>(all.front())->getText();
    }
    // The overlay's control of that id.
    engine::ObjRef<> control(const std::string& id) {
        auto all = app().findAll([&](const engine::DisplayObject& o) {
            // The parent is checked too, as other screens may have controls with the same id.
            return o.id == id && o.parent() == g().tutorial_dis.get();
        });
        return all.empty() ? engine::ObjRef<>() : engine::ObjRef<>(all.front());
    }
    void tap(const std::string& id) { tapOn(control(id)); }
    // False for a control that is absent as well as for one that is hidden; tests that must tell
    // them apart call control().
    bool shown(const char* id) {
        auto c = control(id);
        return c && c->isVisible;
    }
};

TEST_F(Tutorials, TheSlashPagerCountsAndKeepsItsCloseOnceShown) {
    tutorial()->createSlashUI();
    ASSERT_TRUE(g().tutorial_dis);
    EXPECT_EQ(guiMode(), "turorial");
    EXPECT_EQ(f().screens.calls, std::vector<std::string>{"levelPause"});
    EXPECT_FALSE(g().gameUI_dis->isVisible);
    std::vector<std::string> seen{counter()};
    EXPECT_FALSE(shown("exit"));
    EXPECT_FALSE(shown("backward"));
    // The first tap reaches the last page and brings up exit; going back to page 1 must not take
    // it away.
    for (const char* id : {"forward", "backward", "forward"}) {
        tap(id);
        seen.push_back(counter());
        EXPECT_TRUE(shown("exit")) << "after " << id;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1/2", "2/2", "1/2", "2/2"}));
    EXPECT_FALSE(shown("forward"));
}

TEST_F(Tutorials, TheDragPagerStartsAt1Of3AndMarksTheLevel) {
    tutorial()->createDragUI();
    EXPECT_EQ(counter(), "1/3");
    EXPECT_TRUE(g().level_display->data<game::LevelDisplayFields>().lvl1Played);
    tap("forward");
    tap("forward");
    EXPECT_EQ(counter(), "3/3");
    EXPECT_FALSE(shown("forward"));
    EXPECT_TRUE(shown("exit"));
    tap("backward");
    EXPECT_EQ(counter(), "2/3");
    EXPECT_TRUE(shown("forward"));
    EXPECT_TRUE(shown("exit"));
}

TEST_F(Tutorials, CloseResumesPlayWithSlashingOnAndTheHudShown) {
    tutorial()->createDragUI();
    tap("forward");
    tap("forward");
    // Drops the pause logged at creation, so the list compared below holds just the calls made by
    // closing, in order.
    f().screens.calls.clear();
    tap("exit");
    EXPECT_FALSE(g().tutorial_dis);
    EXPECT_EQ(guiMode(), std::nullopt);
    EXPECT_EQ(f().screens.calls, (std::vector<std::string>{"tut_resume", "slashLineMode on"}));
    EXPECT_TRUE(g().gameUI_dis->isVisible);
    EXPECT_EQ(tutorial()->pageCount(), 0);
    // The next overlay of the same level starts at its first page.
    tutorial()->createSlashUI();
    EXPECT_EQ(counter(), "1/2");
}

TEST_F(Tutorials, OnePageOverlaysShowTheirCloseAndHoldTheBackKey) {
    using Make = void (game::l_tutorial::*)();
    // Pointers to members let one body test both overlays.
    for (Make make : {&game::l_tutorial::createGlassUI, &game::l_tutorial::createCannonUI}) {
        ((*tutorial()).*make)();
        ASSERT_TRUE(g().tutorial_dis);
        EXPECT_TRUE(shown("exit"));
        EXPECT_FALSE(control("forward"));
        EXPECT_EQ(guiMode(), "turorial") << "else the back key opens the pause slide-out under it";
        // The first back opens the quit pop-up over the overlay and the second closes it again, so
        // exit still has an overlay to close.
        back();
        EXPECT_TRUE(g().gameExit) << "the quit pop-up";
        EXPECT_TRUE(f().screens.taps.empty()) << "no pause_in under the overlay";
        back();
        EXPECT_FALSE(g().gameExit);
        tap("exit");
        EXPECT_FALSE(g().tutorial_dis);
    }
}

TEST_F(Tutorials, ATapStopsAtTheOverlay) {
    tutorial()->createCannonUI();
    // An id the overlay does not know: the tap is still reported as handled, which keeps it from
    // what lies beneath, and the overlay stays up.
    engine::Event e = game::FakeTap(control("exit"), "nothing");
    EXPECT_TRUE(tutorial()->onTap(e));
    EXPECT_TRUE(g().tutorial_dis);
}

TEST_F(Tutorials, AMissingFrameDrawsNothingAndLogsOnce) {
    auto sheet = game::require<game::LG>()->getImageSheet("is_lm_tutorial", false, true);
    ASSERT_TRUE(sheet);
    // Starts after the sheet is loaded, so messages from loading cannot spoil the line count.
    engine::LogCapture log;
    // The caller keeps the names already reported; sharing one set between both calls is what
    // makes the second silent.
    std::set<std::string> reported;
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(game::drawFrame(sheet, "no_such_page", 10, 10, {}, 0, 0, &reported));
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
