/*
 * Runs the local achievement and score provider inside a test engine, with its file in a directory
 * that lasts for one test. The fixture's restart() replaces engine and provider while that
 * directory stays, which stands for a second run of the program; start() then calls init and steps
 * one frame, after which reports take effect. Tests report through the provider and check its
 * answers, the exact bytes of its file, and the banner or screen it puts on the display.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/gamenet/LocalGameNetwork.h"
#include "engine/harness/TestApp.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

const char* kAch1 = "sp.ach.one";
const char* kAch2 = "sp.ach.two";
const char* kBoard = "sp.board.1";

// The local provider of a fresh engine whose documents are a directory of its own.
class LocalNetwork : public ::testing::Test {
protected:
    LocalNetwork() { restart(); }

    // Lets go of the provider before the engine it was built on, and of the old engine before a
    // new one starts. The file is left alone.
    void restart() {
        net_.reset();
        app_.reset();
        app_ = std::make_unique<TestApp>(TestAppConfig{.documentsDir = dir_.path()});
        net_ = std::make_shared<gamenet::LocalGameNetwork>(app_->engine());
        gamenet::use(net_);
        net_->setCatalogue({{{kAch1, "First"}, {kAch2, "Second"}}, {{kBoard, "Episode 1"}}});
    }
    void start() {
        // Appends instead of overwriting, so a second callback would show as well.
        net_->init("gamecenter", [this](const gamenet::InitEvent& e) { inits += e.isError ? "error " : "ok "; });
        app_->advanceFrames(1);
    }
    std::string file() const { return dir_.path() + "/" + gamenet::kLocalFile; }
    std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    void tapAt(Point p) {
        InjectedInput in;
        in.kind = InjectedInput::Kind::Tap;
        in.x = p.x;
        in.y = p.y;
        app_->engine().input().push(in);
        app_->advanceFrames(1);
    }
    void key(const std::string& name) {
        // Both phases are queued before the one frame that handles them.
        for (const char* phase : {"down", "up"}) {
            InjectedInput in;
            in.kind = InjectedInput::Kind::Key;
            in.keyName = name;
            in.phase = phase;
            app_->engine().input().push(in);
        }
        app_->advanceFrames(1);
    }

    LogQuiet quiet;
    // Comes before the engine and the provider, so it is destroyed after them and its files
    // outlast both members.
    testsupport::TempDir dir_;
    std::unique_ptr<TestApp> app_;
    std::shared_ptr<gamenet::LocalGameNetwork> net_;
    std::string inits;
};

TEST_F(LocalNetwork, InitCompletesOnTheNextFrameAndAppliesWhatWasAskedBefore) {
    // Reports made before init are held, so percent() stays empty until the frame on which init
    // completes.
    net_->unlockAchievement(kAch1, 40, true);
    net_->setHighScore(kBoard, 1200, {});
    net_->init("gamecenter", [this](const gamenet::InitEvent& e) { inits += e.isError ? "error " : "ok "; });
    EXPECT_EQ(inits, "") << "never inside the call";
    EXPECT_FALSE(net_->ready());
    EXPECT_FALSE(net_->percent(kAch1));
    app_->advanceFrames(1);
    EXPECT_EQ(inits, "ok ");
    EXPECT_EQ(net_->percent(kAch1), 40);
    EXPECT_EQ(net_->best(kBoard), 1200);
}

TEST_F(LocalNetwork, KeepsTheBestAcrossRunsInItsFile) {
    start();
    // The best value stands: 20 after 30 changes nothing, 150 is cut to 100, and 40 cannot lower
    // it.
    const struct {
        double report, kept;
    } percents[] = {{30, 30}, {20, 30}, {99.5, 99.5}, {150, 100}, {40, 100}};
    for (const auto& c : percents) {
        net_->unlockAchievement(kAch1, c.report, false);
        EXPECT_EQ(net_->percent(kAch1), c.kept) << c.report;
    }
    for (double score : {500.0, 300.0, 800.5}) net_->setHighScore(kBoard, score, {});
    EXPECT_EQ(net_->best(kBoard), 800.5);
    // One header line, then a line for each value held; the second achievement was not reported
    // and has none.
    EXPECT_EQ(readFile(), "spiritportal-gamenetwork 1\nachievement sp.ach.one 100\nscore sp.board.1 800.5\n");

    restart();
    start();
    EXPECT_EQ(net_->percent(kAch1), 100);
    EXPECT_EQ(net_->best(kBoard), 800.5);
    EXPECT_FALSE(net_->percent(kAch2));
}

TEST_F(LocalNetwork, AResetClearsThePercentagesAndKeepsTheScores) {
    start();
    net_->unlockAchievement(kAch1, 60, false);
    net_->setHighScore(kBoard, 10, {});
    net_->resetAchievements();
    EXPECT_FALSE(net_->percent(kAch1));
    EXPECT_EQ(net_->best(kBoard), 10);
    EXPECT_EQ(readFile(), "spiritportal-gamenetwork 1\nscore sp.board.1 10\n");
}

TEST_F(LocalNetwork, ReadsTheGoodLinesOfADamagedFile) {
    // Two entries count: the 55, and the last one, whose 250 is cut to 100 in spite of its
    // carriage return. The others have an unknown id, a value that is not a number or overflows a
    // double, no value, or an unknown keyword.
    writeFile("spiritportal-gamenetwork 1\n"
              "achievement sp.ach.one 55\n"
              "achievement sp.ach.unknown 10\n"
              "achievement sp.ach.two nan\n"
              "score sp.board.1 1e999\n"
              "score sp.board.1\n"
              "nonsense\n"
              "achievement sp.ach.two 250\r\n");
    // The file was written after the provider was built, so the values below show that loading
    // does not happen at construction.
    start();
    EXPECT_EQ(net_->percent(kAch1), 55);
    EXPECT_EQ(net_->percent(kAch2), 100) << "stored at most 100";
    EXPECT_FALSE(net_->best(kBoard));
    // Refused reports change nothing either.
    net_->unlockAchievement("sp.ach.unknown", 50, true);
    net_->setHighScore(kBoard, std::numeric_limits<double>::infinity(), {});
    EXPECT_FALSE(net_->best(kBoard));
}

TEST_F(LocalNetwork, SkipsAFileThatIsNotItsOwnOrTooLarge) {
    // The second text starts as a valid file and is padded past the limit, so its size alone rules
    // it out.
    for (const std::string& text :
         {std::string("someone-else 1\nachievement sp.ach.one 55\n"),
          "spiritportal-gamenetwork 1\nachievement sp.ach.one 55\n" +
              std::string(gamenet::LocalGameNetwork::kMaxFileBytes, '#')}) {
        restart();
        writeFile(text);
        start();
        EXPECT_FALSE(net_->percent(kAch1));
        net_->unlockAchievement(kAch2, 5, false);
        EXPECT_EQ(readFile(), "spiritportal-gamenetwork 1\nachievement sp.ach.two 5\n") << "rewritten whole";
    }
}

TEST_F(LocalNetwork, TheBannerNamesAnAchievementReachingFullFor2Seconds) {
    start();
    net_->unlockAchievement(kAch1, 100, false);
    EXPECT_EQ(app_->findByName("gameNetworkBanner"), nullptr) << "not asked for";
    net_->unlockAchievement(kAch2, 50, true);
    EXPECT_EQ(app_->findByName("gameNetworkBanner"), nullptr) << "not complete";
    // The 120 is cut to 100 and so counts as complete, which raises the banner.
    net_->unlockAchievement(kAch2, 120, true);
    ASSERT_NE(app_->findByName("gameNetworkBanner"), nullptr);
    // Aims at 40 ms before and then 40 ms after the limit, a little more than one 33.3 ms frame.
    app_->advanceMs(gamenet::LocalGameNetwork::kBannerMs - 40);
    EXPECT_NE(app_->findByName("gameNetworkBanner"), nullptr);
    app_->advanceMs(80);
    EXPECT_EQ(app_->findByName("gameNetworkBanner"), nullptr);
    net_->unlockAchievement(kAch2, 100, true);
    EXPECT_EQ(app_->findByName("gameNetworkBanner"), nullptr) << "only the first time";
}

TEST_F(LocalNetwork, ItsScreenTakesEveryTapAndTheBackKeyUntilClosed) {
    int beneath = 0, keys = 0;
    // Covers the whole 480 by 320 content area, so a tap that the screen lets through is counted.
    auto button = display::newRect(0, 0, 480, 320);
    button->addEventListener("tap", makeListener([&](Event&) { return ++beneath, true; }));
    app_->engine().runtime().addEventListener("key", makeListener([&](Event&) { return ++keys, true; }));
    for (const char* screen : {"achievements", "leaderboards", "friendRequest"}) {
        SCOPED_TRACE(screen);
        net_->show(screen, "");
        // Holds on the first pass alone; init has completed by the time the next two screens open.
        if (!net_->ready()) {
            EXPECT_FALSE(net_->screenUp()) << "held until init completes";
            start();
        }
        ASSERT_TRUE(net_->screenUp());
        app_->advanceFrames(1);
        tapAt({20, 20});
        EXPECT_EQ(beneath, 0);
        // Closing is done by a tap as well; the count of 1 after the next tap shows that this one
        // did not reach the button.
        tapAt(app_->findByName("gameNetworkClose")->contentBounds().center());
        EXPECT_FALSE(net_->screenUp());
        tapAt({20, 20});
        EXPECT_EQ(beneath, 1);
        beneath = 0;
    }
    net_->show("achievements", "");
    key("back");
    EXPECT_FALSE(net_->screenUp());
    EXPECT_EQ(keys, 0) << "the back key that closed it reaches nothing else";
    key("back");
    EXPECT_EQ(keys, 2) << "down and up, once the screen is gone";
}

} // namespace
