/*
 * Checks the timed scripts that drive the app, first as text and then in whole runs. parseScript()
 * turns the lines into commands sorted by time, or into an error with no commands. For a run, a
 * script is written to a temporary directory and runApp() plays it without a window, while hooks
 * set before the call note what happened in variables of the test. Script times are compared with
 * the engine's own clock, which moves in frames, so results are allowed to be a frame or two late.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/App.h"
#include "engine/app/Script.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/native/Alert.h"
#include "engine/system/System.h"
#include "support/TempDir.h"

using namespace engine;

// The twelve lines hold ten commands, since the comment and the blank line count for nothing.
// Sorting puts the two taps at 6000 first, in the order of the file, and the screenshot from the
// top of the file eighth.
TEST(AppScript, ParsesEveryCommandInTimeOrder) {
    const ParsedScript s = parseScript(
        "# a comment\n"
        "at 7500 screenshot out.png\n"
        "at 6000 tap 240 160\n"
        "\n"
        "at 6100 touch began 100 100 id=1\r\n"
        "at 6200 touch moved 140.5 120 id=1\n"
        "at 6300 touch ended 140 120\n"
        "at 7000 key back\n"
        "at 7000 key volumeUp down\n"
        "at 6000 tap 10 10 taps=2\n"
        "at 7600 dump out.txt\n"
        "at 9000 quit\n");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 10u);
    EXPECT_EQ(s.commands[0].verb, "tap");
    EXPECT_EQ(s.commands[1].numTaps, 2) << "equal times keep file order";
    // This line ends in a carriage return and a line feed, so the return must not become part of
    // the id.
    EXPECT_EQ(s.commands[2].id, 1);
    EXPECT_EQ(s.commands[3].x, 140.5);
    // A touch without an id is touch 0.
    EXPECT_EQ(s.commands[4].id, 0);
    EXPECT_EQ(s.commands[6].phase, "down");
    EXPECT_EQ(s.commands[7].arg, "out.png");
    EXPECT_EQ(s.commands.back().verb, "quit");
    EXPECT_EQ(parseScript("at 1 screenshot shots/a..b.png").error, "") << "a subfolder and dots inside a name are fine";
}

TEST(AppScript, BadLinesNameTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"tap 1 2", "line 1: expected 'at TIME COMMAND"},
        {"at x tap 1 2", "line 1: bad time"},
        {"at -5 quit", "line 1: bad time"},
        {"\nat 10 tapp 1 2", "line 2: unknown command 'tapp'"},
        {"at 10 tap 1", "line 1: tap needs X Y"},
        {"at 10 touch wiggle 1 2", "line 1: bad touch phase"},
        {"at 10 touch began 1 2 idx=3", "line 1: bad touch option"},
        {"at 10 key", "line 1: key needs NAME"},
        {"at 10 key back sideways", "line 1: bad key phase"},
        {"at 10 screenshot", "line 1: screenshot needs a FILE"},
        {"at 10 quit now", "line 1: quit takes nothing"},
        {"at 10 screenshot /etc/x.png", "line 1: screenshot file must be a relative path"},
        {"at 10 dump ../up.txt", "line 1: dump file must be a relative path"},
        {"at 10 dump a/../../up.txt", "line 1: dump file must be a relative path"},
        {"at 10 tap nan 2", "line 1: tap needs X Y"},
    };
    for (const auto& c : cases) {
        const ParsedScript s = parseScript(c.text);
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << c.text << " -> " << s.error;
        // One bad line empties the whole list, so a script is never played in part.
        EXPECT_TRUE(s.commands.empty());
    }
}

TEST(AppScript, HeadlessRunWritesScreenshotAndDump) {
    namespace fs = std::filesystem;
    const testsupport::TempDir tmp;
    const fs::path dir = tmp.path();
    const std::string shot = (dir / "shot.png").string(), dump = (dir / "tree.txt").string();
    {
        // Output files land beside the script.
        std::ofstream(dir / "run.txt") << "at 100 tap 240 160\nat 500 screenshot shot.png\nat 600 dump tree.txt\n"
                                          "at 700 quit\n";
    }
    LogQuiet quiet;
    AppHooks hooks;
    long lastFrame = 0;
    // The engine is gone once runApp() returns, so the frame number is taken in the exit hook.
    hooks.exit = [&](Engine& e) { lastFrame = e.clock().frame(); };
    const int status = runApp({"--headless", "--seed", "7", "--script", (dir / "run.txt").string()}, hooks);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::exists(shot));
    ASSERT_TRUE(fs::exists(dump));
    std::ifstream in(dump);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.rfind("0 stage", 0), 0u);
    // With 30 frames a second, frame 21 falls at 700 ms: 21 times 33.3.
    EXPECT_EQ(lastFrame, 21) << "quit at the first frame at or after 700 ms";

    {
        std::ofstream(dir / "bad.txt") << "at 100 tap 1 2\nat 200 jump\n";
    }
    // Status 2 means that the run could not begin, be it for a bad script line, an option without
    // its value or an unknown option. Trouble during a run gives 1, as with the unanswered alert
    // further down.
    EXPECT_EQ(runApp({"--headless", "--script", (dir / "bad.txt").string()}, {}), 2);
    EXPECT_EQ(runApp({"--headless", "--frames"}, {}), 2);
    EXPECT_EQ(runApp({"--bogus"}, {}), 2);
}

TEST(AppScript, ScriptInputReachesListenersThroughHitTesting) {
    namespace fs = std::filesystem;
    const testsupport::TempDir tmp;
    const fs::path dir = tmp.path();
    {
        std::ofstream(dir / "run.txt") << "at 100 tap 20 20\n"
                                          "at 200 touch began 300 200 id=4\n"
                                          "at 250 touch ended 300 200 id=4\n"
                                          "at 300 key back\n"
                                          "at 400 suspend\n"
                                          "at 5400 resume\n"
                                          "at 5500 tap 20 20\n"
                                          "at 5600 quit\n";
    }
    // These are declared before the hooks because the listeners keep references to them and are
    // still called while the app shuts down.
    std::vector<std::string> log;
    double resumedAt = 0;
    AppHooks hooks;
    hooks.start = [&](Engine& e, const Options&) {
        auto button = display::newRect(0, 0, 40, 40);
        button->addEventListener("tap", makeListener([&](Event& ev) {
            log.push_back("tap@" + std::to_string(static_cast<int>(ev.time)));
            return true;
        }));
        // Returning false lets the touch go on after it has been noted; the button's listener
        // returns true, which ends the tap there.
        e.runtime().addEventListener("touch", makeListener([&](Event& ev) {
            log.push_back("touch " + ev.phase + " id=" + std::to_string(ev.id));
            return false;
        }));
        e.runtime().addEventListener("key", makeListener([&](Event& ev) {
            log.push_back("key " + ev.keyName + " " + ev.phase);
            return true;
        }));
        e.runtime().addEventListener("system", makeListener([&](Event& ev) {
            log.push_back(ev.type);
            if (ev.type == "applicationResume") resumedAt = ev.time;
            return false;
        }));
    };
    LogQuiet quiet;
    // Script times go on through the pause but the engine's clock doesn't. The app is suspended
    // from 400 to 5400, so the tap written at 5500 arrives with the time 500, and the resume event
    // carries about 400. A key without a phase gives both a down and an up.
    EXPECT_EQ(runApp({"--headless", "--script", (dir / "run.txt").string()}, hooks), 0);
    // A scripted tap is a press and release of touch 0; the button takes only
    // the tap, so the touches reach the runtime's listener.
    EXPECT_EQ(log, (std::vector<std::string>{"applicationStart", "touch began id=0", "touch ended id=0", "tap@100",
                                             "touch began id=4", "touch ended id=4", "key back down", "key back up",
                                             "applicationSuspend", "applicationResume", "touch began id=0",
                                             "touch ended id=0", "tap@500", "applicationExit"}));
    EXPECT_NEAR(resumedAt, 400, 1) << "no frames ran while suspended";
}

TEST(AppScript, AlertAnsweredFromTheScriptAndWallClockRunsWhileSuspended) {
    namespace fs = std::filesystem;
    const testsupport::TempDir tmp;
    const fs::path dir = tmp.path();
    {
        std::ofstream(dir / "run.txt") << "at 200 alert 2\nat 300 suspend\nat 60300 resume\nat 400 quit\n";
    }
    int answered = 0;
    std::int64_t wallAtStart = 0, wallAtEnd = 0;
    AppHooks hooks;
    hooks.start = [&](Engine&, const Options&) {
        wallAtStart = system::wallSeconds();
        // Any ending other than a click gives -1, so a cancelled alert can't pass for an answer.
        // Buttons count from 1, which makes "alert 2" choose "Rate now" and "alert 0" a parse
        // error.
        native::showAlert("Rate", "Enjoying the game?", {"Later", "Rate now"},
                          [&](const native::AlertEvent& e) { answered = e.action == "clicked" ? e.index : -1; });
    };
    hooks.exit = [&](Engine&) { wallAtEnd = system::wallSeconds(); };
    LogQuiet quiet;
    EXPECT_EQ(runApp({"--headless", "--script", (dir / "run.txt").string()}, hooks), 0);
    EXPECT_EQ(answered, 2);
    // The pause from 300 to 60300 lasts 60 seconds, and the wall clock has to show them even
    // though the engine's clock stood still.
    EXPECT_GE(wallAtEnd - wallAtStart, 60);

    {
        std::ofstream(dir / "none.txt") << "at 100 alert 1\n";
    }
    EXPECT_EQ(runApp({"--headless", "--script", (dir / "none.txt").string()}, {}), 1) << "no alert is up";
    EXPECT_TRUE(parseScript("at 10 alert 0").error.find("alert needs") != std::string::npos);
}

// Commands timed from the level come after those with plain times, so the first line of this
// script ends up last. Game commands follow the same path rule as screenshots, and "at level"
// without a number is an error.
TEST(AppScript, GameCommandsAndLevelTimesGoToTheGame) {
    const ParsedScript s = parseScript("at level 300 tap 1 2\nat 100 state s.txt\nat 200 tapobj replay\n");
    ASSERT_EQ(s.error, "");
    EXPECT_TRUE(s.commands.back().atLevel);
    EXPECT_EQ(s.commands.back().at, 300);
    EXPECT_TRUE(s.commands[0].isGameCommand());
    EXPECT_EQ(s.commands[1].arg, "replay");
    EXPECT_NE(parseScript("at level tap 1 2").error, "");
    EXPECT_NE(parseScript("at 1 state ../s.txt").error, "");
    EXPECT_NE(parseScript("at 1 tapobj").error, "");
}

// Runs a script headless in a game whose levels start at the given times
// (one at 1000 ms unless told), and keeps when each game command ran (with
// its file argument) and when the run quit.
struct ScriptedLevelStarts {
    std::vector<std::pair<double, std::string>> ran;
    double quitAt = 0;
    // Just the text of the path is kept; the temporary directory object ends with the constructor.
    std::string dir;

    explicit ScriptedLevelStarts(const std::string& script, std::vector<double> starts = {1000}) {
        const testsupport::TempDir tmp;
        dir = tmp.path();
        std::ofstream(tmp / "run.txt") << script;
        LogQuiet quiet;
        AppHooks hooks;
        // Stands in for the game: it notes the time and the argument and returns true to say that
        // the command was carried out.
        hooks.command = [&](Engine& e, const ScriptCommand& c, std::string&) {
            ran.emplace_back(e.clock().now(), c.arg);
            return true;
        };
        // Gives the latest start that has been reached, or nothing before the first. The last
        // match wins, so the starts must be in rising order: with 1000 and 5000 the answer is
        // empty at 900, 1000 at 3000 and 5000 at 5300.
        hooks.levelStartedAt = [&starts] {
            const double now = Engine::current().clock().now();
            std::optional<double> latest;
            for (const double start : starts)
                if (now >= start) latest = start;
            return latest;
        };
        hooks.exit = [&](Engine& e) { quitAt = e.clock().now(); };
        EXPECT_EQ(runApp({"--headless", "--script", tmp / "run.txt"}, hooks), 0);
    }
};

// Commands "at level T" wait for a level start and then run T ms after it;
// the game's own verbs reach its hook with their file beside the script.
TEST(AppScript, LevelTimedCommandsRunAfterTheLatestLevelStart) {
    const ScriptedLevelStarts run("at level 200 state s.txt\nat level 400 quit\n");
    ASSERT_EQ(run.ran.size(), 1u);
    // The start at 1000 plus 200 gives 1200, and 34 ms allow for one frame at 30 a second. The
    // quit below is given two.
    EXPECT_NEAR(run.ran[0].first, 1200, 34);
    EXPECT_EQ(run.ran[0].second, run.dir + "/s.txt");
    EXPECT_NEAR(run.quitAt, 1400, 70);
}

// The 60 s a run waits for a level to start do not cut short the commands of
// a level that has started: a recorded play may run on for longer.
TEST(AppScript, LevelTimedCommandsRunLateOnceTheLevelHasStarted) {
    const ScriptedLevelStarts run("at level 70000 state s.txt\n");
    ASSERT_EQ(run.ran.size(), 1u);
    EXPECT_NEAR(run.ran[0].first, 71000, 34);
}

// "next level" splits a script into blocks, one per level it plays in turn:
// a block's commands come after the block before, whatever their times.
TEST(AppScript, NextLevelStartsABlockOfLevelTimes) {
    const ParsedScript s = parseScript("at level 500 tap 1 2\nat 50 tap 3 4\nnext level\nat level 100 tap 5 6\n");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].x, 3);
    EXPECT_EQ(s.commands[1].x, 1);
    EXPECT_EQ(s.commands[1].levelBlock, 0);
    EXPECT_EQ(s.commands[2].x, 5);
    EXPECT_EQ(s.commands[2].levelBlock, 1);
    for (const char* bad : {"next", "next levels", "next level 3"})
        EXPECT_EQ(parseScript(bad).error.rfind("line 1: expected 'next level'", 0), 0u) << bad;
}

// The commands after "next level" count from the level start that follows
// the commands before it, not from the one those ran in.
TEST(AppScript, NextLevelCommandsWaitForTheFollowingLevelStart) {
    // The first command runs at 1200. The second waits for the start at 5000 and runs at 5300;
    // counted from the old start it would have run at 1300.
    const ScriptedLevelStarts run("at level 200 state a.txt\nnext level\nat level 300 state b.txt\n", {1000, 5000});
    ASSERT_EQ(run.ran.size(), 2u);
    EXPECT_NEAR(run.ran[0].first, 1200, 34);
    EXPECT_NEAR(run.ran[1].first, 5300, 34);
    EXPECT_EQ(run.ran[1].second, run.dir + "/b.txt");
}

// A level that never comes after the block before it: the run waits 60 s
// from that block's last command, then ends without the rest.
TEST(AppScript, NextLevelThatNeverStartsEndsTheRun) {
    const ScriptedLevelStarts run("at level 200 state a.txt\nnext level\nat level 100 state b.txt\n");
    ASSERT_EQ(run.ran.size(), 1u);
    // The last command ran at 1200, and 60000 more gives 61200. The second command never reaches
    // the hook, and giving up in this way still counts as a normal end with status 0.
    EXPECT_NEAR(run.quitAt, 61200, 70);
}
