/*
 * Opens the network settings screen inside a started front end, taps its rows by id and compares
 * the results with the saved useGameNetwork value, the toggle's pictures and label, and the calls
 * the game network has recorded. The clock is moved by hand, because a tapped row ignores further
 * taps until its pulse has ended. Two states matter together: the save record holds the player's
 * choice, while gamenetworkEnabled remembers that the service was already started in this run.
 */
#include <gtest/gtest.h>

#include "engine/gamenet/GameNetwork.h"
#include "frontend/l_gameNetworkUI.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "frontend/StartedFrontEnd.h"
#include "shell/dmBitmapFont.h"

namespace {

using engine::gamenet::Call;
using game::GameNetworkToggle;
using game::l_gameNetworkUI;

// The real screen and wrapper over a started front end, the other screens fakes.
class NetworkScreen : public frontendtest::StartedFrontEnd<game::GameNetworkUI, l_gameNetworkUI,
                                                           &game::ScreenServices::gameNetworkUI> {
protected:
    // The stored value has to be written before createUI, which takes the toggle's first state
    // from it. A group that still exists is kept, so a test that wants a new toggle removes
    // gameNetwork_dis first.
    void open(double use) {
        m.g().g_saveData[1].useGameNetwork = use;
        screen()->createUI();
    }
    std::shared_ptr<l_gameNetworkUI> screen() { return game::require<l_gameNetworkUI>(); }
    engine::ObjRef<> control(const char* id) { return engine::ObjRef<>(m.app.find(id)); }
    void tap(const char* id) { screen()->onbutton(game::FakeTap(control(id), id)); }
    GameNetworkToggle& toggle() { return *control("gamebut")->findData<GameNetworkToggle>(); }
    std::string label() { return dynamic_cast<game::BitmapText*>(toggle().myText.get())->getText(); }
    std::string line(int n) { return m.g().STR_[static_cast<std::size_t>(n - 1)]; }
    double use() { return m.g().g_saveData[1].useGameNetwork.num(); }
    const std::vector<Call>& calls() { return m.app.gameNetwork().calls(); }
    int inits() {
        int n = 0;
        for (const Call& c : calls()) n += c.op == "init";
        return n;
    }
};

TEST_F(NetworkScreen, ANewSaveShowsItOffAndTheBarsDoNothing) {
    open(0);
    ASSERT_TRUE(m.g().gameNetwork_dis);
    EXPECT_EQ(m.g().gameNetwork_dis->name, "gameNetwork_dis");
    EXPECT_FALSE(toggle().on);
    EXPECT_EQ(label(), line(8));
    EXPECT_FALSE(toggle().colourBase->isVisible);
    EXPECT_TRUE(toggle().bnwBase->isVisible);
    // With the saved value at 0, neither row may even send an init.
    tap("leader");
    tap("AchieveBut");
    EXPECT_TRUE(calls().empty());
}

TEST_F(NetworkScreen, SwitchingOnStartsTheServiceOnceInARun) {
    for (const double stored : {0.0, 2.0}) {
        SCOPED_TRACE(stored);
        // Each round has to begin unstarted. With the flag left set from the round before,
        // switching on would send no init and inits() would stay 0.
        m.g().gamenetworkEnabled = false;
        m.app.gameNetwork().clearCalls();
        if (m.g().gameNetwork_dis) m.g().gameNetwork_dis->removeSelf(), m.g().gameNetwork_dis.reset();
        open(stored);
        EXPECT_FALSE(toggle().on) << "a stored 2 shows off";
        tap("gamebut");
        EXPECT_TRUE(toggle().on);
        EXPECT_EQ(use(), 1);
        EXPECT_EQ(label(), line(7));
        EXPECT_TRUE(toggle().colourBase->isVisible);
        EXPECT_EQ(inits(), 1);
        // 500 ms outlasts the 450 ms in which the row ignores taps; without the wait the next tap
        // would be lost.
        m.app.advanceMs(500);
        tap("gamebut");
        EXPECT_EQ(use(), 0);
        m.app.advanceMs(500);
        tap("gamebut");
        EXPECT_EQ(use(), 1);
        EXPECT_EQ(inits(), 1) << "the wrapper starts it once a run";
        m.app.advanceMs(500);
        tap("leader");
        EXPECT_EQ(calls().back(), (Call{.op = "show", .identifier = "leaderboards"}));
    }
}

TEST_F(NetworkScreen, TheToggleGoesByItsStateNotItsLabel) {
    // Lines 7 and 8 alike, then a label that lost its glyphs: the toggle still
    // switches both ways.
    for (const char* both : {"ON/OFF", "\xE2\x98\x85"}) {
        SCOPED_TRACE(both);
        m.g().STR_[6] = m.g().STR_[7] = both;
        if (m.g().gameNetwork_dis) m.g().gameNetwork_dis->removeSelf(), m.g().gameNetwork_dis.reset();
        open(0);
        tap("gamebut");
        EXPECT_EQ(use(), 1);
        m.app.advanceMs(500);
        tap("gamebut");
        EXPECT_EQ(use(), 0);
        m.app.advanceMs(500);
    }
}

TEST_F(NetworkScreen, EachRowIsBusyOnlyForItsOwnPulse) {
    open(1);
    m.app.gameNetwork().completeInit(true);
    // The first tap takes the value from 1 to 0. Had the second counted too, it would be back at
    // 1, so reading 0 proves it was dropped.
    tap("gamebut");
    tap("gamebut");
    EXPECT_EQ(use(), 0) << "the second tap within 450 ms is ignored";
    tap("leader");
    // Leaderboards are tapped at 0 ms and achievements at 300. At 600 ms the first pulse is past
    // its 450 ms while the second is only 300 ms in; at 900 ms that one has ended as well.
    m.app.advanceMs(300);
    tap("AchieveBut");
    // The toggle's and the leaderboards' pulses end; the achievements' is still running.
    m.app.advanceMs(300);
    EXPECT_FALSE(control("gamebut")->findData<game::PulseBusy>()->tween);
    EXPECT_FALSE(control("leader")->findData<game::PulseBusy>()->tween);
    EXPECT_TRUE(control("AchieveBut")->findData<game::PulseBusy>()->tween);
    m.app.advanceMs(300);
    EXPECT_FALSE(control("AchieveBut")->findData<game::PulseBusy>()->tween);
}

TEST_F(NetworkScreen, TheBackKeyFadesItOutToTheMainMenu) {
    open(0);
    m.g().BackButton = "gamecenter";
    m.g().mainMenu_dis->alpha = 0;
    m.key("back");
    // The mode is emptied as soon as the fade begins, so the second press finds no screen to close
    // and the fade still ends in "main".
    EXPECT_EQ(m.g().BackButton, "");
    m.key("back");
    m.app.advanceMs(l_gameNetworkUI::kFadeMs * 1.0 + 40);
    EXPECT_EQ(m.g().BackButton, "main");
    EXPECT_EQ(m.g().gameNetwork_dis->alpha, 0);
    EXPECT_EQ(m.g().mainMenu_dis->alpha, 1);
    // Kept built for the next visit, with the toggle as left.
    screen()->createUI();
    EXPECT_EQ(m.g().gameNetwork_dis->alpha, 1);
    // A second createUI shows the kept group again; a rebuild on top of it would leave two toggles
    // with this id.
    EXPECT_EQ(m.app.findAll([](const engine::DisplayObject& o) { return o.id == "gamebut"; }).size(), 1u);
}

} // namespace
