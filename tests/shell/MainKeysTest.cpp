/*
 * Presses hardware keys on a running game, on two device profiles, and checks the volume keys, the
 * volume box and which button the back key stands in for. A test first runs the game to the main
 * menu, then sets BackButton and, for a level, the panel, win flag and isSkills, and sends the key
 * straight to the entry module's handler. Fake screens record the resulting taps as router and id,
 * so the checks compare what the handler sent and not what a real screen would make of it. The
 * quit popup and the volume box are the real ones.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/system/System.h"
#include "frontend/l_volUI.h"
#include "shell/MainTestSupport.h"

namespace {

using maintest::addControl;
using maintest::MainFixture;
using maintest::MainTest;

// Started on a profile and run to the main menu (the volume box exists).
class KeysTest : public MainTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Runs 5200 ms because by then the logo is gone, BackButton is "main" and vol_dis exists. The
    // reference returned is good until the next call, which replaces f_.
    MainFixture& started() {
        f_ = std::make_unique<MainFixture>(GetParam(), docs());
        f_->start();
        f_->app.advanceMs(5200);
        return *f_;
    }
    std::unique_ptr<MainFixture> f_;
};

// Tells a lit dot by the green part of its fill, 198; an unlit dot has 255 there. vol_dis must
// already exist, as nothing here checks it for null.
int greenDots(game::Globals& g) {
    int n = 0;
    for (auto& dot : g.vol_dis->findData<game::VolBox>()->dots) n += dot->fillColor().g == 198;
    return n;
}

TEST_P(KeysTest, VolumeKeysStepWholeTenths) {
    MainFixture& f = started();
    auto& audio = engine::audio::get();
    audio.setMasterVolume(0);
    for (int k = 1; k <= 8; ++k) f.key("volumeUp");
    // Compared without a tolerance on purpose. Adding 0.1 eight times in doubles gives
    // 0.7999999999999999, so a volume kept as a running sum would fail here.
    EXPECT_EQ(audio.getMasterVolume(), 0.8);
    EXPECT_EQ(greenDots(f.g()), 8);
    EXPECT_EQ(f.g().g_saveData[1].soundVol.num(), 0.8);
    // From 0.8 the five presses give 0.9, 1, 1, 1 and 1: the top is a hard stop, and the dots stay
    // at ten.
    for (int k = 1; k <= 5; ++k) f.key("volumeUp");
    EXPECT_EQ(audio.getMasterVolume(), 1);
    EXPECT_EQ(greenDots(f.g()), 10);
    // Ten steps bring the volume from 1 to 0, and the last two must leave it there.
    for (int k = 1; k <= 12; ++k) f.key("volumeDown");
    EXPECT_EQ(audio.getMasterVolume(), 0);
    EXPECT_EQ(greenDots(f.g()), 0);
    // Neither the release of a volume key nor a key without a role may change the volume, though
    // key() still expects the handler to return true for both.
    f.key("volumeUp", "up");
    f.key("a");
    EXPECT_EQ(audio.getMasterVolume(), 0);
}

TEST_P(KeysTest, VolumeBoxShowsUntil1320msAfterTheLastPress) {
    MainFixture& f = started();
    auto box = f.g().vol_dis;
    EXPECT_EQ(box->alpha, 0);
    for (int k = 0; k < 3; ++k) {
        // The presses come 200 ms apart, well within the time the box stays up, so that time has
        // to be counted from the last press and not from the first.
        f.key("volumeUp");
        f.app.advanceMs(200);
    }
    EXPECT_EQ(box->alpha, 1);
    // The loop ends with a 200 ms wait, so the last press was at now - 200. The waits below aim at
    // times counted from that press.
    const double last = f.app.now() - 200;
    f.app.advanceMs(last + 1300 - f.app.now());
    EXPECT_EQ(box->alpha, 1);
    // This bounds the moment and does not pin it: alpha is still 1 at 1300 ms and must be 0 by
    // 1320 + 80 + 40 = 1440 ms.
    f.app.advanceMs(last + 1320 + 80 + 40 - f.app.now());
    EXPECT_EQ(box->alpha, 0);
}

TEST_P(KeysTest, BackOnTheMainMenuTogglesTheQuitPopup) {
    MainFixture& f = started();
    f.key("back");
    ASSERT_TRUE(f.g().gameExit);
    EXPECT_EQ(f.g().BackButton, "");
    // With BackButton empty, a second press finds nothing to do and the popup stays open. Here the
    // cancel control is what closes it.
    f.key("back");
    EXPECT_TRUE(f.g().gameExit);
    auto cancel = game::control(f.g().gameExit, &game::ExitPopupFields::menuButton);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->id, "cancel");
    // Cancelling through the popup's own handler also puts "main" back in BackButton, without
    // which the last press could not open the popup again.
    game::require<game::l_exitGameUI>()->onbutton(game::FakeTap(cancel, "cancel"));
    EXPECT_FALSE(f.g().gameExit);
    EXPECT_EQ(f.g().BackButton, "main");
    f.key("back");
    EXPECT_TRUE(f.g().gameExit);
}

TEST_P(KeysTest, BackIsIgnoredWhileASlideRuns) {
    MainFixture& f = started();
    // The flag alone has to block the press, since BackButton is "main" and would otherwise open
    // the quit popup.
    f.g().BackTween = true;
    f.key("back");
    EXPECT_FALSE(f.g().gameExit);
    EXPECT_EQ(f.g().BackButton, "main");
}

// Adds the control a row names to the screen that owns it.
using AddControl = engine::ObjRef<> (*)(game::Globals&, const std::string& id);

// Fixes the group and the field at compile time, so that each instance is a plain function that
// fits AddControl and can sit in a table row. The group is read from g when the function runs and
// must exist by then.
template <auto Group, class F, engine::ObjRef<> F::*Field>
engine::ObjRef<> addTo(game::Globals& g, const std::string& id) {
    return addControl(g.*Group, Field, id);
}

// One case for the back key on a menu: backButton and isSkills are set before the press, add
// plants the control, and the rest is the tap and the BackButton value expected afterwards.
struct MenuRow {
    const char* backButton;
    bool isSkills;
    AddControl add;
    const char* router;
    const char* id;
    const char* backButtonAfter;
};

using G = game::Globals;
using S = game::SkillScreenFields;
// Shared by the "levels" and "ep" rows, which both fake a tap on the main menu's one back button.
constexpr AddControl mainMenuBack = addTo<&G::mainMenu_dis, game::MainMenuFields, &game::MainMenuFields::backbutton>;
constexpr AddControl skillBack = addTo<&G::gameSkill_dis, S, &S::backbutton>;

TEST_P(KeysTest, BackOnMenuScreensFakesTheScreensOwnButton) {
    const MenuRow rows[] = {
        {"levels", false, mainMenuBack, "onConfig", "back", ""},
        {"ep", false, mainMenuBack, "onConfig", "back", ""},
        {"skills", false, skillBack, "skillTap", "exit", ""},
        {"skillinfo", false, addTo<&G::gameSkill_dis, S, &S::INFOEXIT>, "skillTap", "exitInfo", ""},
        {"credits", false, addTo<&G::credits_dis, game::CreditsFields, &game::CreditsFields::backbutton>,
         "creditsTap", "back", ""},
        {"cutScene", false, addTo<&G::cutScene, game::CutSceneFields, &game::CutSceneFields::exitBut>,
         "cutSceneExit", "Exit", ""},
    };
    MainFixture& f = started();
    auto& g = f.g();
    // The controls are planted in these groups, so they have to be made before the loop. The main
    // menu's group already exists after start-up.
    for (auto* grp : {&g.gameSkill_dis, &g.credits_dis, &g.cutScene}) *grp = engine::display::newGroup();
    for (const MenuRow& row : rows) {
        // The control gets the id "own", which no row expects, so an id such as "exitInfo" in the
        // record can only have come from the key handler.
        auto button = row.add(g, "own");
        // The rows share one game. Emptying the record makes the count of one below speak for this
        // press alone.
        f.screens.taps.clear();
        g.BackButton = row.backButton;
        g.isSkills = row.isSkills;
        f.key("back");
        ASSERT_EQ(f.screens.taps.size(), 1u) << row.backButton;
        EXPECT_EQ(f.screens.taps[0].router, row.router) << row.backButton;
        EXPECT_EQ(f.screens.taps[0].id, row.id) << row.backButton;
        // The button keeps its own id for later real taps.
        EXPECT_EQ(button->id, "own");
        EXPECT_EQ(g.BackButton, row.backButtonAfter) << row.backButton;
    }
}

TEST_P(KeysTest, BackOnTheSkillScreenOfAWonLevelGoesOnAndClearsIsSkills) {
    MainFixture& f = started();
    auto& g = f.g();
    g.gameSkill_dis = engine::display::newGroup();
    // Both controls are needed, because a single press fakes a tap on this one and then on the
    // exit.
    addControl(g.gameSkill_dis, &S::nextLvlButton, "nextLevel");
    addControl(g.gameSkill_dis, &S::backbutton, "exit");
    g.BackButton = "skills";
    g.isSkills = true;
    f.key("back");
    // The rows run in turn: with isSkills cleared the next row fakes the exit too.
    ASSERT_EQ(f.screens.taps.size(), 2u);
    EXPECT_EQ(f.screens.taps[0].id, "nextLevel");
    EXPECT_EQ(f.screens.taps[1].id, "exit");
    EXPECT_FALSE(g.isSkills);
}

// One case for the back key in a level: the panel on show (no value while playing), the win flag
// and isSkills before the press, then the one tap expected.
struct LevelRow {
    std::optional<std::string> mode;
    bool won;
    bool isSkills;
    const char* router;
    const char* id;
};

TEST_P(KeysTest, BackInALevelByPanel) {
    // The panel picks the button, and two panels need a flag as well: "avatar" goes on to
    // nextLevel if the level is won and exits if not, while "avatar_nextlevel" decides the same by
    // isSkills.
    const LevelRow rows[] = {
        {std::nullopt, false, false, "LevelGUItap", "pause_in"},
        {"ftime", false, false, "LevelGUItap", "TFExit"},
        {"wonlevel", false, false, "LevelGUItap", "com_nextLvl"},
        {"lostlevel", false, false, "LevelGUItap", "com_replay"},
        {"spiritBomb", false, false, "LevelGUItap", "bombexit"},
        {"avatar", true, false, "skillTap", "nextLevel"},
        {"avatar", false, false, "skillTap", "exit"},
        {"avatar_nextlevel", false, true, "skillTap", "nextLevel"},
        {"avatar_nextlevel", false, false, "skillTap", "exit"},
        {"credits_ingame", false, false, "creditsTap", "backMenu"},
    };
    MainFixture& f = started();
    auto& g = f.g();
    // setGuiMode() and setWon() write to the data of this group, so it has to exist before the
    // loop.
    g.level_display = engine::display::newGroup();
    for (auto* grp : {&g.gameUI_dis, &g.gameWin_dis, &g.gameLost_dis, &g.gameBombUI_dis, &g.gameSkill_dis,
                      &g.credits_dis})
        *grp = engine::display::newGroup();
    addControl(g.gameUI_dis, &game::LevelHudFields::GearBut, "pause_in");
    addControl(g.gameUI_dis, &game::LevelHudFields::FREEZEBACK, "TFExit");
    // The planted id differs from the "com_nextLvl" that the wonlevel row expects. The handler
    // sends its own id for the tap, and the check after the loop shows that the control has its
    // old one back.
    addControl(g.gameWin_dis, &game::LevelCompleteFields::nextLevelBut, "com_lvlmenu");
    addControl(g.gameLost_dis, &game::LevelFailFields::replayButton, "com_replay");
    addControl(g.gameBombUI_dis, &game::BombPopupFields::Button, "bombexit");
    addControl(g.gameSkill_dis, &S::nextLvlButton, "nextLevel");
    addControl(g.gameSkill_dis, &S::backbutton, "exit");
    addControl(g.credits_dis, &game::CreditsFields::backbutton, "backMenu");
    f.setLevelUp(true);
    for (const LevelRow& row : rows) {
        const std::string label = row.mode.value_or("playing");
        f.screens.taps.clear();
        f.setGuiMode(row.mode);
        f.setWon(row.won);
        g.isSkills = row.isSkills;
        // Set anew for each row, so that no row depends on what the press before it left here.
        g.BackButton = "game_a";
        f.key("back");
        ASSERT_EQ(f.screens.taps.size(), 1u) << label;
        EXPECT_EQ(f.screens.taps[0].router, row.router) << label;
        EXPECT_EQ(f.screens.taps[0].id, row.id) << label;
        // Going on must leave isSkills false. The avatar_nextlevel row starts with it true and so
        // proves the clearing; the avatar row checks that it stays false.
        if (std::string(row.id) == "nextLevel") {
            EXPECT_FALSE(g.isSkills) << label;
        }
    }
    EXPECT_EQ(game::control(g.gameWin_dis, &game::LevelCompleteFields::nextLevelBut)->id, "com_lvlmenu");
}

TEST_P(KeysTest, BackWhilePausedTogglesTheQuitPopupAndKeepsGameA) {
    MainFixture& f = started();
    auto& g = f.g();
    g.level_display = engine::display::newGroup();
    g.gameUI_dis = engine::display::newGroup();
    f.setLevelUp(true);
    f.setGuiMode("paused");
    g.BackButton = "game_a";
    f.key("back");
    EXPECT_TRUE(g.gameExit);
    // BackButton is still "game_a", so this press reaches the popup again and closes it. On the
    // main menu BackButton is emptied, and a second press does nothing.
    f.key("back");
    EXPECT_FALSE(g.gameExit);
    EXPECT_EQ(g.BackButton, "game_a");
    EXPECT_TRUE(f.screens.taps.empty());
}

TEST_P(KeysTest, NothingWhileALevelIsBeingEntered) {
    MainFixture& f = started();
    // "game" is not "game_a": it matches no button, so the press gives neither a tap nor the
    // popup.
    f.g().BackButton = "game";
    f.key("back");
    EXPECT_TRUE(f.screens.taps.empty());
    EXPECT_FALSE(f.g().gameExit);
}

INSTANTIATE_TEST_SUITE_P(Profiles, KeysTest, ::testing::Values("linux", "android"));

TEST_F(MainTest, NoKeyListenerWithoutHardwareKeys) {
    MainFixture f("ios", docs());
    f.start();
    // key() calls the handler directly and would not notice an absent listener, so the runtime's
    // listener count is what has to be checked.
    EXPECT_EQ(f.app.engine().runtime().count("key"), 0u);
}

} // namespace
