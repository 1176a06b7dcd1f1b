// The way into the editor and out of it: a level built in editor mode gets
// the chrome, the stage root and the start locks; save writes the level file
// and a failed write leaves the old one; unsaved changes are asked about; the
// test run plays the saved file and the back key returns to the editor.
#include <algorithm>

#include "editor/EditorLevel.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/native/Alert.h"
#include "leveldata/editSave.h"

namespace edtest {
namespace {

class WayIn : public EditorLevel {};

TEST_F(WayIn, AnEditorLevelGetsTheChromeTheStageAndTheStartLocks) {
    copyFixture("ep_1_lvl_3");
    ASSERT_TRUE(open("ep_1_lvl_3"));
    EXPECT_EQ(line("LVL"), "ep_1_lvl_3");
    EXPECT_EQ(ed()->state().stageRoot.get(), g().level_display.get());
    // Layer 6 is the one that starts unlocked, so it can be edited at once.
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(ed()->controls().isShown("lock-" + std::to_string(n)), n != 6) << n;
    EXPECT_NE(firstObject(), nullptr) << "the file was read in editor mode";
    EXPECT_EQ(line("MODE"), "") << "a level whose lines all built";
}

// The beginning and the end of the message are looked for separately, which leaves the number of
// damaged lines between them open. A level without damage leaves this line empty.
TEST_F(WayIn, DamagedLinesAreCountedInTheModeLine) {
    copyFixture("ep_3_lvl_28");
    ASSERT_TRUE(open("ep_3_lvl_28"));
    EXPECT_NE(line("MODE").find("Loaded: ep_3_lvl_28, "), std::string::npos) << line("MODE");
    EXPECT_NE(line("MODE").find("built nothing"), std::string::npos) << line("MODE");
}

// Opened and saved gives F1; F1 opened and saved again gives F1 byte for byte.
TEST_F(WayIn, SavingTwiceGivesTheSameFile) {
    for (const char* name : {"ep_1_lvl_2", "ep_1_lvl_3", "ep_1_lvl_4"}) {
        SCOPED_TRACE(name);
        copyFixture(name);
        ASSERT_TRUE(open(name));
        tapCb("save");
        // The tap only starts the save, which runs after a short delay, so the file is read once
        // that time has passed.
        app.advanceMs(200);
        EXPECT_EQ(line("MODE"), std::string("Saved: ") + name);
        const std::string f1 = file(name);
        // Two empty files would also be equal, so the first one must have content.
        EXPECT_FALSE(f1.empty());
        // Opening again makes the second save write what was read from F1 and not the objects
        // still in memory.
        ASSERT_TRUE(open(name));
        tapCb("save");
        app.advanceMs(200);
        EXPECT_EQ(file(name), f1);
    }
}

TEST_F(WayIn, AFailedWriteLeavesTheOldFileAndSaysSo) {
    copyFixture("ep_1_lvl_3");
    ASSERT_TRUE(open("ep_1_lvl_3"));
    const std::string before = file("ep_1_lvl_3");
    // The edit makes the level differ from its file, so a write that went through after all would
    // show in the comparison below.
    firstObject()->x += 40;
    // The writer is a shared service, so replacing its function here changes what the editor's own
    // save calls. It is replaced after the level is open and before the tap.
    game::require<game::leveldata::LevelWriter>()->write = [](const std::string&, std::string_view) { return false; };
    engine::LogCapture log;
    tapCb("save");
    app.advanceMs(200);
    EXPECT_EQ(line("MODE"), "Save FAILED: ep_1_lvl_3");
    EXPECT_TRUE(log.contains("Save FAILED: ep_1_lvl_3"));
    EXPECT_EQ(file("ep_1_lvl_3"), before);
    // A failed save must not clear the unsaved mark, since holdQuit() depends on it to ask before
    // the edit is lost.
    EXPECT_TRUE(ed()->files().unsaved());
}

// The change is made halfway through the 200 ms wait. The level therefore has to be turned into
// text when the delay ends, not at the tap; otherwise x would be missing from the file while the
// level counted as saved.
TEST_F(WayIn, AChangeMadeDuringTheSaveDelayIsSaved) {
    copyFixture("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    tapCb("save");
    app.advanceMs(100);
    firstObject()->x = 123;
    app.advanceMs(100);
    EXPECT_NE(file("ep_1_lvl_2").find("|123|"), std::string::npos);
    EXPECT_FALSE(ed()->files().unsaved());
}

TEST_F(WayIn, TheBackKeyOpensAndClosesTheQuitPopup) {
    copyFixture("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    // Opening the level may have left entries of its own, so the records are emptied to leave just
    // what the back key causes.
    fakes.log.calls.clear();
    fakes.log.taps.clear();
    backKey();
    const auto& calls = fakes.log.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "exit createUI"), calls.end());
    EXPECT_TRUE(fakes.log.taps.empty()) << "not the pause gear";
}

// holdQuit() returns false when the caller may quit itself, and then does not run the callback.
// When it returns true it has put up the question and keeps the callback for the answer.
TEST_F(WayIn, QuittingWithUnsavedChangesAsksFirst) {
    copyFixture("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    int quits = 0;
    EXPECT_FALSE(ed()->holdQuit([&] { ++quits; })) << "nothing changed: quit at once";
    firstObject()->x += 10;
    ASSERT_TRUE(ed()->holdQuit([&] { ++quits; }));
    ASSERT_EQ(engine::native::pendingAlerts().size(), 1u);
    const engine::native::AlertInfo alert = engine::native::pendingAlerts()[0];
    EXPECT_EQ(alert.title, "Discard unsaved changes to ep_1_lvl_2?");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Discard", "Cancel"}));
    // Answers count from 1 in the order of the buttons, so 2 is Cancel and 1 is Discard. Cancel
    // drops the callback, and the next attempt has to ask again.
    engine::native::answerAlert(2);
    EXPECT_EQ(quits, 0);
    ASSERT_TRUE(ed()->holdQuit([&] { ++quits; }));
    engine::native::answerAlert(1);
    EXPECT_EQ(quits, 1);
}

TEST_F(WayIn, TheTestRunPlaysTheSavedFileAndTheBackKeyReturns) {
    copyFixture("ep_1_lvl_3");
    ASSERT_TRUE(open("ep_1_lvl_3"));
    firstObject()->x += 8;
    // levelNewAt still holds the start of the level opened above. Without the reset here, and
    // again before the back key, runUntil() would return at once and the checks would look at the
    // old level.
    g().levelNewAt.reset();
    tapCb("play");
    ASSERT_TRUE(app.runUntil([&] { return g().levelNewAt.has_value(); }, 3000));
    EXPECT_FALSE(g().switches.LoadEditor);
    EXPECT_NE(file("ep_1_lvl_3"), fixtureText("ep_1_lvl_3")) << "saved before it ran";
    app.advanceMs(500);
    EXPECT_EQ(game::require<game::editor::editTestRun>()->level, "ep_1_lvl_3");
    g().levelNewAt.reset();
    backKey();
    ASSERT_TRUE(app.runUntil([&] { return g().levelNewAt.has_value(); }, 3000));
    app.advanceMs(300);
    EXPECT_TRUE(g().switches.LoadEditor);
    EXPECT_EQ(line("LVL"), "ep_1_lvl_3");
    EXPECT_NE(firstObject(), nullptr);
}

TEST_F(WayIn, TheSecondVisitStartsFresh) {
    copyFixture("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    tapCb("left-tab");
    ed()->state().popupOpen = true;
    ed()->state().handMode = true;
    ed()->state().rotationStep = 90;
    ASSERT_TRUE(open("ep_1_lvl_2"));
    // Fetched after the second open, so that it can't refer to the state of the first visit.
    const game::editor::EditorState& s = ed()->state();
    EXPECT_FALSE(s.popupOpen);
    EXPECT_FALSE(s.handMode);
    EXPECT_EQ(s.rotationStep, 15);
    EXPECT_EQ(s.slides[0], 0);
    EXPECT_EQ(s.stageRoot.get(), g().level_display.get());
    EXPECT_EQ(line("LVL"), "ep_1_lvl_2");
}

} // namespace
} // namespace edtest
