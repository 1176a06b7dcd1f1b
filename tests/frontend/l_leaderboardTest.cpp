/*
 * Checks which calls the network wrapper passes on to the game network service, and when. A
 * request goes through three gates: the platform, the saved useGameNetwork value, and
 * gamenetworkEnabled, which is set as soon as an init is sent. Tests put these in a known state,
 * run operations on the wrapper and compare the service's recorded calls. The last test watches
 * the start-up make the first init by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gamenet/GameNetwork.h"
#include "frontend/l_leaderboard.h"
#include "shell/Game.h"
#include "shell/MainTestSupport.h"
#include "shell/SaveRecords.h"
#include "support/FreshGame.h"

namespace {

using engine::gamenet::Call;
using game::l_leaderboard;

// Callers pass the short name "Shaman"; the service must receive this full identifier.
constexpr const char* kShaman = "spiritportal.achievement.Shaman";

class Wrapper : public ::testing::Test, public testsupport::FreshGame {
protected:
    explicit Wrapper(const char* profile = "linux") : FreshGame({.profile = profile}) {
        g().g_saveData.push_back(game::GlobalSaveRecord::fresh());
    }
    // Takes effect on the next operation, without rebuilding the wrapper: a test can switch off
    // after a start and find the wrapper silent.
    void setNetwork(double use) { g().g_saveData[1].useGameNetwork = use; }
    std::shared_ptr<l_leaderboard> lb() { return game::require<l_leaderboard>(); }
    const std::vector<Call>& calls() { return app.gameNetwork().calls(); }
    // The service started and answered.
    void started() {
        // Needs setNetwork(1) first, since with the setting off authorize sends no init to answer.
        // The frame lets the answer arrive, and the calls are cleared last so that tests see just
        // what follows the start.
        lb()->authorize();
        app.gameNetwork().completeInit(true);
        app.advanceFrames(1);
        app.gameNetwork().clearCalls();
    }
};

const Call kInit{.op = "init", .identifier = "gamecenter"};

// Every operation once, as its callers make it.
const std::vector<std::function<void(l_leaderboard&)>> kEveryOperation = {
    [](l_leaderboard& l) { l.authorize(); },
    [](l_leaderboard& l) { l.unlockAchie("Shaman", 100); },
    [](l_leaderboard& l) { l.updateHighScore(1, 5000); },
    [](l_leaderboard& l) { l.getLeaderboards(); },
    [](l_leaderboard& l) { l.getAchievements(); },
    [](l_leaderboard& l) { l.getFriends("Play with me"); },
    [](l_leaderboard& l) { l.getFriendsBasic(); },
    [](l_leaderboard& l) { l.resetAllAchievements(); },
};

TEST_F(Wrapper, WithTheNetworkOffNothingReachesTheService) {
    // Of the values tried in this file, 1 alone means on. 2, 1.5 and -1 would slip past a plain
    // test for non-zero, so they are listed beside 0.
    for (double use : {0.0, 2.0, 1.5, -1.0}) {
        setNetwork(use);
        for (const auto& op : kEveryOperation) op(*lb());
        EXPECT_TRUE(calls().empty()) << use;
        // Were the flag set here, a later switch to on would take the service for started and
        // never send its init.
        EXPECT_FALSE(g().gamenetworkEnabled);
    }
    // Once started, switching off silences it again.
    setNetwork(1);
    started();
    setNetwork(0);
    for (const auto& op : kEveryOperation) op(*lb());
    EXPECT_TRUE(calls().empty());
}

TEST_F(Wrapper, TheFirstRequestOfAnUnstartedServiceStartsItAndIsDropped) {
    setNetwork(1);
    lb()->unlockAchie("Shaman", 100);
    EXPECT_EQ(calls(), std::vector<Call>{kInit});
    EXPECT_TRUE(g().gamenetworkEnabled) << "set before the service answers";
    // The same request now passes, although the service has not answered the init yet: the flag
    // decides, not the answer.
    lb()->unlockAchie("Shaman", 100);
    EXPECT_EQ(calls().back(), (Call{.op = "unlockAchievement", .identifier = kShaman, .value = 100, .banner = true}));
    // A failed start leaves the flag set and is not retried.
    app.gameNetwork().completeInit(false);
    app.advanceFrames(2);
    lb()->authorize();
    // The two are the init and the second unlock; authorize has added nothing after the failed
    // start.
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_TRUE(g().gamenetworkEnabled);
}

TEST_F(Wrapper, EachOperationUnderItsConditions) {
    // Each row gives the calls recorded before the service is started and after it. An empty first
    // list means the request does not start the service either, as with scores, the reset and
    // unknown names. Progress has to be above 1 to be sent: 1 still triggers the init but is then
    // held back, 1.5 goes out, and 150 is passed on uncapped. Names are matched byte by byte, so
    // the Latin-1 spelling is found and the UTF-8 one is unknown. Episode 3 has a leaderboard,
    // episode 4 has none.
    const struct {
        const char* what;
        std::function<void(l_leaderboard&)> op;
        std::vector<Call> unstarted, started;
    } cases[] = {
        {"progress 1", [](l_leaderboard& l) { l.unlockAchie("Shaman", 1); }, {kInit}, {}},
        {"progress 1.5", [](l_leaderboard& l) { l.unlockAchie("Shaman", 1.5); }, {kInit},
         {{.op = "unlockAchievement", .identifier = kShaman, .value = 1.5, .banner = true}}},
        {"progress 150", [](l_leaderboard& l) { l.unlockAchie("Shaman", 150); }, {kInit},
         {{.op = "unlockAchievement", .identifier = kShaman, .value = 150, .banner = true}}},
        {"the Latin-1 key", [](l_leaderboard& l) { l.unlockAchie("D\xE9j\xE0vu", 100); }, {kInit},
         {{.op = "unlockAchievement", .identifier = "spiritportal.achievement.Dejavu", .value = 100, .banner = true}}},
        {"the UTF-8 name", [](l_leaderboard& l) { l.unlockAchie("D\xC3\xA9j\xC3\xA0vu", 100); }, {}, {}},
        {"an unknown name", [](l_leaderboard& l) { l.unlockAchie("Nobody", 100); }, {}, {}},
        {"a high score", [](l_leaderboard& l) { l.updateHighScore(3, 4200); }, {},
         {{.op = "setHighScore", .identifier = "spiritportal.leaderboard.episode3", .value = 4200}}},
        {"episode 4", [](l_leaderboard& l) { l.updateHighScore(4, 4200); }, {}, {}},
        {"leaderboards", [](l_leaderboard& l) { l.getLeaderboards(); }, {kInit},
         {{.op = "show", .identifier = "leaderboards"}}},
        {"achievements", [](l_leaderboard& l) { l.getAchievements(); }, {kInit},
         {{.op = "show", .identifier = "achievements"}}},
        {"friends", [](l_leaderboard& l) { l.getFriends("hi"); }, {kInit},
         {{.op = "show", .identifier = "friendRequest", .message = "hi"}}},
        {"friends basic", [](l_leaderboard& l) { l.getFriendsBasic(); }, {kInit},
         {{.op = "show", .identifier = "friendRequest"}}},
        {"reset", [](l_leaderboard& l) { l.resetAllAchievements(); }, {}, {{.op = "resetAchievements"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Dropping the module makes lb() build a new wrapper. Together with the cleared flag this
        // puts every row back before the start, whatever the previous row did.
        game::unrequire(l_leaderboard::kName);
        g().gamenetworkEnabled = false;
        setNetwork(1);
        app.gameNetwork().clearCalls();
        c.op(*lb());
        EXPECT_EQ(calls(), c.unstarted);
        // Where the request above already sent the init, authorize adds nothing and completeInit
        // answers that earlier one; in the other rows the service is started here.
        started();
        c.op(*lb());
        EXPECT_EQ(calls(), c.started);
    }
}

TEST_F(Wrapper, TheScorePostWritesItsLogLine) {
    setNetwork(1);
    started();
    // Opened after the start, so that lines logged while starting are not part of the comparison.
    engine::LogCapture capture;
    lb()->updateHighScore(1, 10);
    app.advanceFrames(1);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"High score should have been posted"});
}

class AndroidWrapper : public Wrapper {
protected:
    AndroidWrapper() : Wrapper("android") {}
};

TEST_F(AndroidWrapper, NothingEverReachesTheService) {
    setNetwork(1);
    // Elsewhere the first request is spent on the start and later ones pass, so a second round
    // covers the requests that would follow a start.
    for (int round = 0; round < 2; ++round)
        for (const auto& op : kEveryOperation) op(*lb());
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(g().gamenetworkEnabled);
}

// With the network on, the start-up starts the service with the front end, so
// the first report of the run is not the one that starts it.
class StartUp : public maintest::MainTest {};

TEST_F(StartUp, StartsTheServiceWhenTheNetworkIsOn) {
    for (const double use : {1.0, 0.0}) {
        SCOPED_TRACE(use);
        // A new fixture for each value, so the flag and the calls of the first run cannot reach
        // the second.
        maintest::MainFixture m("linux", docs());
        m.start();
        // Written after start() but before the service is due, so the start-up has to read the
        // setting at that moment and not earlier.
        m.g().g_saveData[1].useGameNetwork = use;
        m.app.advanceMs(4400);
        EXPECT_TRUE(m.app.gameNetwork().calls().empty());
        // The init has to fall between 4400 and 4600 ms; the check before this step shows that it
        // does not come sooner.
        m.app.advanceMs(200);
        EXPECT_EQ(m.app.gameNetwork().calls(), use == 1 ? std::vector<Call>{kInit} : std::vector<Call>{});
        EXPECT_EQ(m.g().gamenetworkEnabled, use == 1);
    }
}

} // namespace
