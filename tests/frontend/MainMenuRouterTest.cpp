/*
 * Checks how the main menu turns taps and the back key into actions: which taps are dropped, what
 * follows a button's pulse and which page the back key returns from next. The tests share the
 * game's global state: BackTween is set while pages change, BackButton names the page that back
 * leaves, and gameExit marks the open quit popup. Many tests set these by hand to reach a
 * situation without walking there. An accepted tap runs its action a frame later, so the clock
 * must advance before a result is read. The rating tests follow one longer path, from the heart
 * through its alert to a delayed reward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/native/Alert.h"
#include "engine/native/Native.h"
#include "engine/system/OpenUrl.h"
#include "engine/system/System.h"
#include "frontend/FrontEndFixture.h"
#include "frontend/l_loadMain_menu.h"
#include "shell/FakeTap.h"
#include "shell/TNT.h"
#include "shell/l_gameMain.h"

namespace {

using frontendtest::FrontEndTest;
using frontendtest::GameSetup;
using game::MainMenuFields;
namespace native = engine::native;

class MenuRouter : public FrontEndTest {
protected:
    MainMenuFields& fields() { return g().mainMenu_dis->data<MainMenuFields>(); }
    game::MenuState& state() { return game::require<game::l_loadMain_menu>()->state(); }
    // Hands the router a made-up tap directly, past hit-testing, so a control can be pressed
    // wherever it stands. No frame runs here; the caller has to advance the clock before the
    // action can show.
    void press(const engine::ObjRef<>& control, const std::string& id) {
        engine::Event e = game::FakeTap(control, id);
        game::require<game::l_loadMain_menu>()->onConfig(e);
    }
    // The back button finds its destination in the mode stored on it, so setting the mode stands
    // in for having walked to that page.
    void setBackMode(const std::string& mode) { fields().backbutton->data<game::MenuBackMode>().mode = mode; }
    void openSlideOut() {
        tap("gear");
        // Outlasts the opening, whose last button shows by 310 ms, and the 100 ms guard against a
        // second tap.
        app().advanceMs(400);
    }
    // Channel 2 carries the menu loop; it is among the three that fade when music is turned off.
    bool menuLoopPlays() { return engine::audio::get().isChannelPlaying(2); }
};

// The click plays for every tap; the guards decide whether the action runs.
TEST_F(MenuRouter, ASecondTapWithinAHundredMillisecondsOnlyClicks) {
    start();
    tap("gear");
    // tap runs one frame, so this one follows the first by about 33 ms, inside the guard.
    tap("gear");
    app().advanceMs(400);
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(state().open) << "the second tap did not close it again";
    app().advanceMs(200);
    tap("gear");
    app().advanceMs(400);
    EXPECT_FALSE(state().open);
}

TEST_F(MenuRouter, EveryTapIsDroppedWhileTheQuitPopupIsOpen) {
    start();
    key("back");
    ASSERT_TRUE(g().gameExit);
    press(engine::ObjRef<>(app().find("gear")), "gear");
    // Without the popup this state would let back slide the carousel away, so an unset BackTween
    // shows that the popup stopped it.
    g().BackButton = "ep";
    setBackMode("epmenu");
    press(fields().backbutton, "back");
    app().advanceMs(400);
    EXPECT_FALSE(state().open);
    EXPECT_FALSE(g().BackTween);
    EXPECT_EQ(clicks(), 2);
}

TEST_F(MenuRouter, TheBackKeysFakeTapMeetsTheSameFocusGuard) {
    start();
    tap("gear");
    g().BackButton = "ep";
    setBackMode("epmenu");
    // Comes a frame after the gear tap and so falls inside the 100 ms guard.
    key("back");
    EXPECT_FALSE(g().BackTween) << "dropped: the carousel does not slide back";
    // The key has used up BackButton although its tap was dropped, and no slide follows to name a
    // page again.
    EXPECT_EQ(g().BackButton, "");
}

TEST_F(MenuRouter, AnAcceptedTapCancelsTheRewardTimerAndKeepsItsHandle) {
    start();
    // Twenty seconds is far longer than the test runs, so an invalid timer can only have been
    // cancelled, not run out.
    g().rTimer = game::tnt()->newTimer(20000, [](game::TimerEvent&) {}, 1, "ratingTrue");
    tap("gear");
    // Cancelling leaves rTimer set, whereas paying the reward empties it.
    ASSERT_TRUE(g().rTimer.has_value());
    EXPECT_FALSE(g().rTimer->isValid());
}

TEST_F(MenuRouter, BackGoesWhereItsModeSays) {
    start();
    struct Row {
        const char* mode;
        bool carouselMoving;
        bool slides;
        const char* backButtonAfter;
    };
    // A levelmenu press is refused while the carousel moves, so BackButton keeps the main it was
    // given; the same press with the carousel at rest slides and ends on ep. The mainmenu mode has
    // nowhere to go back to and never slides.
    const Row rows[] = {
        {"mainmenu", false, false, "main"},
        {"epmenu", false, true, "main"},
        {"levelmenu", true, false, "main"},
        {"levelmenu", false, true, "ep"},
        {"gamelevelmenu", false, true, "ep"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + (row.carouselMoving ? " moving" : ""));
        // Each row starts from main, so an ep afterwards was set by this row and not left over
        // from the one before.
        g().BackButton = "main";
        setBackMode(row.mode);
        g().epMenu_dis->tween = row.carouselMoving;
        press(fields().backbutton, "back");
        app().advanceFrames(1);
        EXPECT_EQ(g().BackTween, row.slides);
        // Outlasts the slide; BackButton gets its new name only on the way, so it is read after
        // this.
        app().advanceMs(700);
        EXPECT_FALSE(g().BackTween);
        EXPECT_EQ(g().BackButton, row.backButtonAfter);
        g().epMenu_dis->tween = false;
        app().advanceMs(200);
    }
}

// The action comes a frame after the tap: a teardown in between leaves it nothing to act on.
TEST_F(MenuRouter, ATapWhoseScreenIsTornDownBeforeItsActionDoesNothing) {
    for (const char* id : {"play", "gear", "heart", "sound", "back", "facebook"}) {
        SCOPED_TRACE(id);
        // Every id needs a fresh game, because loading the level takes the menu away.
        start();
        auto control = engine::ObjRef<>(app().find(id));
        press(control, id);
        game::require<game::l_gameMain>()->CoreScreens("loadlevel", "ep_1_lvl_2");
        app().advanceMs(700);
        // Had the actions still run, the heart would have left an alert and play would have
        // started a slide.
        EXPECT_TRUE(native::pendingAlerts().empty());
        EXPECT_FALSE(g().BackTween);
    }
}

TEST_F(MenuRouter, PlayPulsesThenSlidesToTheCarousel) {
    start();
    tap("play");
    app().advanceFrames(1);
    EXPECT_TRUE(g().BackTween);
    // Empty while the pages slide, so the back key has no page to leave until ep is set, which
    // happens by 500 ms.
    EXPECT_EQ(g().BackButton, "");
    app().advanceMs(500);
    EXPECT_EQ(g().BackButton, "ep");
    app().advanceMs(200);
    EXPECT_EQ(g().epMenu_dis->x, 0);
    EXPECT_EQ(fields().backbutton->data<game::MenuBackMode>().mode, "epmenu");
}

TEST_F(MenuRouter, PlayWhileTheCarouselMovesDoesNothing) {
    start();
    // Stands for a carousel in motion, which makes play refuse.
    g().epMenu_dis->tween = true;
    tap("play");
    app().advanceMs(700);
    EXPECT_FALSE(g().BackTween);
    EXPECT_EQ(g().mainMenu_dis->x, 0);
}

// Five-millisecond frames, so that the slide-out's steps can be told apart.
TEST_F(MenuRouter, TheSlideOutOpensAndClosesOnItsTimetable) {
    start({.frameMs = 5});
    auto& s = state();
    const double barX = s.bar->x;
    double tapped = 0;
    // Which of sound, music and information show ms after the last gear tap.
    const auto membersAt = [&](double ms) {
        // Advances by what is left up to the wanted time: after a call for 95, a call for 110
        // moves the clock 15 ms. The times must therefore rise within one series.
        app().advanceMs(tapped + ms - app().now());
        return std::vector<bool>{s.SOUND_BUT->isVisible, s.MUSIC_BUT->isVisible, s.INFO_BUT->isVisible};
    };
    tap("gear");
    tapped = app().now();  // the action runs in this frame's timers
    // 95 and 110 lie on either side of the first button's appearance; the other two follow about
    // 100 ms apart.
    EXPECT_EQ(membersAt(95), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(membersAt(110), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(membersAt(210), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(membersAt(310), (std::vector<bool>{true, true, true}));
    EXPECT_DOUBLE_EQ(s.bar->width(), 190);
    EXPECT_DOUBLE_EQ(s.bar->x, barX + 92);
    app().advanceMs(400);
    tap("gear");
    tapped = app().now();
    // Closing runs in reverse, information first: still there at 20 ms, gone by 35, then music by
    // 135 and sound by 235.
    EXPECT_EQ(membersAt(20), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(membersAt(35), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(membersAt(135), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(membersAt(235), (std::vector<bool>{false, false, false}));
    // Called only to move the clock past the end of the close; the result is not needed.
    membersAt(310);
    EXPECT_DOUBLE_EQ(s.bar->width(), 20);
    // The x must come back exactly, or the bar would creep by a little with every opening.
    EXPECT_DOUBLE_EQ(s.bar->x, barX);
}

TEST_F(MenuRouter, SwitchesChangeTheSettingsAndTheMusic) {
    struct Row {
        const char* name;
        int sound, music;
        const char* tapped;
        int soundAfter, musicAfter;
        bool menuLoop;
    };
    // In both settings 0 means on and 1 means off, and a tap flips the tapped one. The loop plays
    // afterwards only when both end at 0: in the first row sound goes from 1 to 0 with music at 0,
    // so it starts; in the second music stays at 1, so it stays silent.
    const Row rows[] = {
        {"sound on, music on", 1, 0, "sound", 0, 0, true},
        {"sound on, music off", 1, 1, "sound", 0, 1, false},
        {"music on, sound off", 1, 1, "music", 1, 0, false},
        {"music on, sound on", 0, 1, "music", 0, 0, true},
        {"sound off", 0, 0, "sound", 1, 0, false},
        {"music off", 0, 0, "music", 0, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start();
        rec().sound_setting = row.sound;
        rec().music_setting = row.music;
        // Rebuilds the menu, so that its switches are made from the settings just written.
        game::require<game::l_gameMain>()->CoreScreens("GameToLevel");
        app().advanceMs(1500);  // the rebuild's menu music has had its chance
        // Silences what the rebuild started, so that a loop heard later was started by the tap.
        engine::audio::get().stopAll();
        openSlideOut();
        audio().clearCalls();
        tap(row.tapped);
        app().advanceMs(700);
        EXPECT_EQ(rec().sound_setting.num(), row.soundAfter);
        EXPECT_EQ(rec().music_setting.num(), row.musicAfter);
        EXPECT_EQ(menuLoopPlays(), row.menuLoop);
        // The two off marks are kept in different places: sound's in the menu state, music's in
        // the data of its button's first child.
        const auto overlay = std::string(row.tapped) == "sound"
                                 ? state().soundOff
                                 : state().MUSIC_BUT->child(1)->data<game::MenuControl>().myOff;
        // The mark's alpha equals the stored setting: 1, fully shown, when off.
        EXPECT_EQ(overlay->alpha, std::string(row.tapped) == "sound" ? row.soundAfter : row.musicAfter);
    }
}

TEST_F(MenuRouter, TurningMusicOffFadesTheMusicChannels) {
    start();
    openSlideOut();
    // The loop has to be playing first, or the fade would be checked with nothing to fade.
    ASSERT_TRUE(menuLoopPlays());
    audio().clearCalls();
    tap("music");
    app().advanceMs(100);
    std::vector<int> faded;
    for (const auto& c : audioCalls(engine::audio::Op::FadeOut)) faded.push_back(c.channel);
    EXPECT_EQ(faded, (std::vector<int>{1, 2, 3}));
}

// Adds the walk through the rating alert to the router's helpers. Once accepted, the rating popup
// has been asked for and the reward timer is running, one frame after the answer.
class RatingHeart : public MenuRouter {
protected:
    void acceptRating() {
        tap("heart");
        app().advanceFrames(2);
        // A failed ASSERT leaves just this helper; the calling test carries on.
        ASSERT_EQ(native::pendingAlerts().size(), 1u);
        ASSERT_TRUE(native::answerAlert(1));
        app().advanceFrames(1);
    }
};

TEST_F(RatingHeart, TheAlertAsksWithItsStringLines) {
    start();
    tap("heart");
    app().advanceFrames(2);
    const auto alerts = native::pendingAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // The title is string 58 and the message 57, not the other way round. Of the buttons, string
    // 20 comes first and so is answer 1, which accepts.
    EXPECT_EQ(alerts[0].title, g().STR_[58]);
    EXPECT_EQ(alerts[0].message, g().STR_[57]);
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{g().STR_[20], g().STR_[21]}));
}

TEST_F(RatingHeart, TwentyTwoSecondsWithoutATapPayOnce) {
    start();
    const double points = rec().skill_points.num();
    acceptRating();
    ASSERT_EQ(native::ratePopups().size(), 1u);
    EXPECT_EQ(native::ratePopups()[0].store, native::Store::Amazon) << "buildType[BT] of this build";
    EXPECT_EQ(native::ratePopups()[0].androidPackage, game::kStoreSettings.androidPackage);
    // With the frame after the answer this makes about 21.8 s, just short of the 22 s; the next
    // 400 ms cross it and pay 100 points.
    app().advanceMs(21800);
    EXPECT_EQ(rec().skill_points.num(), points);
    app().advanceMs(400);
    EXPECT_EQ(rec().skill_points.num(), points + 100);
    EXPECT_EQ(rec().ihaveRated.num(), 1);
    EXPECT_TRUE(fields().heartr->isVisible);
    EXPECT_FALSE(g().rTimer.has_value());
    EXPECT_EQ(std::count(screens().calls.begin(), screens().calls.end(), "updateStats"), 1);
    // Long enough for another full wait, so a repeating timer would have paid again.
    app().advanceMs(30000);
    EXPECT_EQ(rec().skill_points.num(), points + 100);
}

TEST_F(RatingHeart, ATapWithinTheWaitPaysNothingButASuspensionLaterStillDoes) {
    start();
    const double points = rec().skill_points.num();
    acceptRating();
    app().advanceMs(1000);
    tap("gear");
    // Past the 22 s of the wait, so the missing points come from the cancelled timer and not from
    // looking too early.
    app().advanceMs(25000);
    EXPECT_EQ(rec().skill_points.num(), points);
    ASSERT_TRUE(g().rTimer.has_value()) << "the cancelled handle stays";
    app().engine().input().push({.kind = engine::InjectedInput::Kind::System, .type = "applicationSuspend"});
    app().advanceFrames(1);
    // Moves the wall clock between suspension and resume without running a frame; the resume then
    // pays although the tap had cancelled the timer.
    engine::system::advanceWallClock(50);
    app().engine().input().push({.kind = engine::InjectedInput::Kind::System, .type = "applicationResume"});
    app().advanceFrames(2);
    EXPECT_EQ(rec().skill_points.num(), points + 100);
}

TEST_F(RatingHeart, ACancelledAlertLeavesTheHeartBusy) {
    start();
    tap("heart");
    app().advanceFrames(2);
    ASSERT_TRUE(native::dismissAlert());
    app().advanceMs(1000);
    EXPECT_TRUE(fields().heart->tween);
    // Over a second after the first tap, so the 100 ms guard is not the reason that no alert
    // comes; the heart's tween flag, still set, is.
    tap("heart");
    app().advanceFrames(2);
    EXPECT_TRUE(native::pendingAlerts().empty());
    EXPECT_FALSE(g().rTimer.has_value());
}

TEST_F(RatingHeart, AnAnswerAfterTheMenuWasTornDownStartsNothing) {
    start();
    tap("heart");
    app().advanceFrames(2);
    // Tears the menu down while the alert is still up. The alert outlives it, so its answer
    // arrives with no menu left.
    game::require<game::l_gameMain>()->CoreScreens("loadlevel", "ep_1_lvl_2");
    app().advanceFrames(1);
    ASSERT_TRUE(native::answerAlert(1));
    // Beyond the 22 s wait, so a timer started by the late answer would have paid.
    app().advanceMs(23000);
    EXPECT_TRUE(native::ratePopups().empty());
    EXPECT_FALSE(g().rTimer.has_value());
    EXPECT_EQ(rec().ihaveRated.num(), 0);
}

TEST_F(RatingHeart, OnceRatedTheHeartOnlyPulses) {
    start();
    rec().ihaveRated = 1;
    tap("heart");
    app().advanceMs(200);
    EXPECT_TRUE(native::pendingAlerts().empty());
    // The pulse is still running a little after 200 ms and over by about 430 ms, when the flag is
    // released for the next tap.
    EXPECT_TRUE(fields().heart->tween);
    app().advanceMs(200);
    EXPECT_FALSE(fields().heart->tween);
}

TEST_F(MenuRouter, TheBackKeyReturnsFromTheCreditsOnlyAfterFourHundredMilliseconds) {
    start();
    openSlideOut();
    tap("credtis");
    app().advanceFrames(1);
    EXPECT_EQ(g().BackButton, "credits");
    EXPECT_NE(std::find(screens().calls.begin(), screens().calls.end(), "credits createUI"), screens().calls.end());
    // What the credits screen would have built: its back button.
    g().credits_dis = engine::display::newGroup();
    g().credits_dis->data<game::CreditsFields>().backbutton = engine::display::newRect(0, 0, 10, 10, g().credits_dis);
    // Puts the first key some 330 ms after the credits opened, and the second, 100 ms and a few
    // frames later, past the 400 ms.
    app().advanceMs(300);
    key("back");
    EXPECT_TRUE(screens().taps.empty());
    app().advanceMs(100);
    key("back");
    ASSERT_EQ(screens().taps.size(), 1u);
    EXPECT_EQ(screens().taps[0].router, "creditsTap");
}

// Without the screen behind it a button only pulses: the menu stays as it is.
TEST_F(MenuRouter, AButtonWhoseScreenIsMissingOnlyPulses) {
    start();
    openSlideOut();
    // start fills these slots with fakes, so they can be emptied only after it.
    game::screenServices().credits = {};
    game::screenServices().gameNetworkUI = {};
    game::screenServices().skillUI = {};
    for (const char* id : {"credtis", "gamecenter", "avatar"}) {
        SCOPED_TRACE(id);
        tap(id);
        // Longer than a pulse and a page slide together, so a late change to the menu would show.
        app().advanceMs(700);
        EXPECT_EQ(g().BackButton, "main");
        EXPECT_FALSE(g().BackTween);
        EXPECT_EQ(g().mainMenu_dis->alpha, 1);
        EXPECT_EQ(g().mainMenu_dis->x, 0);
    }
}

TEST_F(MenuRouter, TheGameNetworkGetsTheBackKeyAfterItsPulse) {
    start();
    tap("gamecenter");
    app().advanceMs(300);
    // Around 300 ms the menu is already invisible but the change is not finished; 150 ms later the
    // flag falls and BackButton names the new page.
    EXPECT_TRUE(g().BackTween);
    EXPECT_EQ(g().mainMenu_dis->alpha, 0);
    app().advanceMs(150);
    EXPECT_FALSE(g().BackTween);
    EXPECT_EQ(g().BackButton, "gamecenter");
}

TEST_F(MenuRouter, TheSocialButtonOpensTheProductsPage) {
    start();
    tap("facebook");
    app().advanceMs(500);
    EXPECT_FALSE(app().find("facebook")->tween);
    const auto& opened = engine::system::openedURLs();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], game::kStoreSettings.socialPage);
}

TEST_F(MenuRouter, SkillsSlideInAndTakeTheBackKey) {
    start();
    auto skill = engine::display::newGroup(g().coreMenu_dis);
    skill->x = -480;
    g().gameSkill_dis = skill;
    tap("avatar");
    app().advanceFrames(1);
    EXPECT_TRUE(g().BackTween);
    app().advanceMs(700);
    EXPECT_EQ(skill->x, 0);
    EXPECT_EQ(g().mainMenu_dis->x, 480);
    EXPECT_EQ(g().BackButton, "skills");
    EXPECT_FALSE(g().BackTween);
}

} // namespace
