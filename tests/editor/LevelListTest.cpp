// The level list: Episodes, the 87-row Levels list and a load; a missing
// level offered for creation and created; a file that is there but cannot be
// read; the category list and its palette; unsaved changes asked about.
#include "editor/EditorLevel.h"
#include "editor/LevelList.h"
#include "engine/core/Log.h"
#include "engine/native/Alert.h"

namespace edtest {
namespace {

class Levels : public EditorLevel {
protected:
    game::editor::ScrollList& list() { return game::require<game::editor::buttonScroller>()->list(); }
    // Looks only at the pop-up's direct children and gives null both when no create pop-up is open
    // and when no child has this id.
    engine::DisplayObject* popupButton(const std::string& id) {
        engine::Group* pop = ed()->state().createPopup.get();
        if (!pop) return nullptr;
        for (const auto& c : pop->children())
            if (c->id == id) return c.get();
        return nullptr;
    }
    // Taps the middle of the button as it shows on screen, so the button must really be reachable
    // there. A failed ASSERT leaves only this helper, and the calling test runs on.
    void tapPopup(const std::string& id) {
        engine::DisplayObject* b = popupButton(id);
        ASSERT_NE(b, nullptr) << id;
        const engine::Bounds r = b->contentBounds();
        tap((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
        app.advanceFrames(2);
    }
};

TEST_F(Levels, EpisodesThenTheLevelsListThenALoad) {
    copyFixture("ep_1_lvl_2");
    copyFixture("ep_1_lvl_3");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    tapCb("load");
    EXPECT_TRUE(ed()->state().popupOpen);
    ASSERT_EQ(list().rows().size(), 4u);
    // A second press must neither close the open list nor add to it, so the four rows stay.
    tapCb("load");
    EXPECT_EQ(list().rows().size(), 4u) << "load while the list is open does nothing";
    ASSERT_TRUE(tapRow("Episode 1"));
    // Row 0 is blank, rows 1 to 84 run from level 1 to level 84, and two more rows follow: 1 + 84
    // + 2 = 87. At both ends the row's index equals the level's number.
    ASSERT_EQ(list().rows().size(), 87u);
    EXPECT_EQ(list().rows()[0].name, "");
    EXPECT_EQ(list().rows()[1].name, "ep_1_lvl_1");
    EXPECT_EQ(list().rows()[84].name, "ep_1_lvl_84");
    EXPECT_EQ(list().rows()[86].name, "");
    // Picking an episode swaps one list for another, so the pop-up still counts as open. The flag
    // drops only once a level has been picked.
    EXPECT_TRUE(ed()->state().popupOpen);
    ASSERT_TRUE(tapRow(""));
    EXPECT_TRUE(list().shown()) << "a blank row flashes and does nothing";
    ASSERT_TRUE(tapRow("ep_1_lvl_3"));
    EXPECT_FALSE(list().shown());
    EXPECT_FALSE(ed()->state().popupOpen);
    EXPECT_EQ(line("LVL"), "ep_1_lvl_3");
    EXPECT_EQ(line("MODE"), "Loaded: ep_1_lvl_3");
    EXPECT_EQ(ed()->levelName(), "ep_1_lvl_3");
    EXPECT_NE(firstObject(), nullptr);
    // Nothing may stay selected across a load, since a selection would belong to the level just
    // replaced.
    EXPECT_EQ(ed()->state().focusObject.get(), nullptr);
}

TEST_F(Levels, AMissingLevelIsCreatedWithTheClearedStage) {
    copyFixture("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    tapCb("load");
    ASSERT_TRUE(tapRow("Episode 1"));
    // No fixture was copied for this level, so the row leads to the create pop-up instead of a
    // load.
    ASSERT_TRUE(tapRow("ep_1_lvl_5"));
    ASSERT_NE(ed()->state().createPopup.get(), nullptr);
    EXPECT_EQ(line("MODE"), "");
    tapCb("load");
    EXPECT_FALSE(list().shown()) << "the create pop-up counts as open";
    // The capture has to exist before the tap, or the line logged during creation would be missed.
    engine::LogCapture log;
    tapPopup("check");
    EXPECT_TRUE(log.contains("Created file"));
    EXPECT_TRUE(std::filesystem::exists(levelsDir() + "/ep_1_lvl_5.lvl"));
    // The new file holds nothing at all, which matches the cleared stage checked below.
    EXPECT_EQ(file("ep_1_lvl_5"), "");
    EXPECT_EQ(line("LVL"), "ep_1_lvl_5");
    EXPECT_EQ(line("MODE"), "Created: ep_1_lvl_5");
    EXPECT_EQ(firstObject(), nullptr);
    EXPECT_EQ(ed()->state().createPopup.get(), nullptr);
    EXPECT_FALSE(ed()->state().popupOpen);
}

TEST_F(Levels, CancelLeavesEverythingAndAnUnreadableFileIsNotOffered) {
    copyFixture("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    tapCb("load");
    ASSERT_TRUE(tapRow("Episode 1"));
    ASSERT_TRUE(tapRow("ep_1_lvl_6"));
    // The row was picked but creation is refused, so no file may appear and the earlier level must
    // still be on the stage.
    tapPopup("delet");
    EXPECT_FALSE(std::filesystem::exists(levelsDir() + "/ep_1_lvl_6.lvl"));
    EXPECT_EQ(line("LVL"), "ep_1_lvl_2");
    EXPECT_NE(firstObject(), nullptr);
    // A level file that is there but cannot be opened for reading.
    std::filesystem::create_directory(levelsDir() + "/ep_1_lvl_7.lvl");
    tapCb("load");
    ASSERT_TRUE(tapRow("Episode 1"));
    ASSERT_TRUE(tapRow("ep_1_lvl_7"));
    // A directory stands under the level's file name, so the path exists but gives no text.
    // Offering to create it would treat a level that is there as missing, so only the message
    // appears and the stage stays as it was.
    EXPECT_EQ(line("MODE"), "Cannot read: ep_1_lvl_7");
    EXPECT_EQ(ed()->state().createPopup.get(), nullptr);
    EXPECT_NE(firstObject(), nullptr);
}

TEST_F(Levels, LoadingOverUnsavedChangesAsksFirst) {
    copyFixture("ep_1_lvl_2");
    copyFixture("ep_1_lvl_3");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    // The object is moved directly, with no call to the editor, and the question is still
    // expected.
    firstObject()->x += 30;
    tapCb("load");
    ASSERT_TRUE(tapRow("Episode 1"));
    ASSERT_TRUE(tapRow("ep_1_lvl_3"));
    ASSERT_EQ(engine::native::pendingAlerts().size(), 1u);
    EXPECT_EQ(engine::native::pendingAlerts()[0].title, "Discard unsaved changes to ep_1_lvl_2?");
    // Answer 2 cancels and answer 1 discards. After a cancel the list has to be opened again, as
    // the next lines do.
    engine::native::answerAlert(2);
    EXPECT_EQ(line("LVL"), "ep_1_lvl_2") << "cancelled: nothing lost";
    tapCb("load");
    ASSERT_TRUE(tapRow("Episode 1"));
    ASSERT_TRUE(tapRow("ep_1_lvl_3"));
    engine::native::answerAlert(1);
    EXPECT_EQ(line("LVL"), "ep_1_lvl_3");
}

TEST_F(Levels, ACategoryOpensItsPaletteInTheRightBar) {
    copyFixture("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    engine::Event e;
    ed()->loadObjects(e);
    ASSERT_EQ(list().rows().size(), 25u);
    // A lit button is looked up under its own id with "on" added, here layer-6 and on.
    EXPECT_TRUE(ed()->controls().isShown("layer-6on")) << "the edit layer is lit";
    ASSERT_TRUE(tapRow(list().rows()[1].name));
    auto& palette = game::require<game::editor::objectScroller>()->list();
    ASSERT_TRUE(palette.shown());
    EXPECT_FALSE(ed()->state().popupOpen);
    EXPECT_TRUE(ed()->state().paletteShown);
    engine::Group* bar = chrome()->bar("slide_right");
    ASSERT_NE(bar, nullptr);
    // The rows group sits inside the slider, and the slider inside the bar, so the bar is two
    // parents up.
    EXPECT_EQ(palette.rowsGroup()->parent()->parent(), bar);
    // A second category replaces it.
    ed()->loadObjects(e);
    ASSERT_TRUE(tapRow(list().rows()[2].name));
    // Counts the sliders left in the bar. A first palette that was not removed would make this 2.
    int palettes = 0;
    for (const auto& c : bar->children())
        if (c->name == "baseSlider") ++palettes;
    EXPECT_EQ(palettes, 1);
    EXPECT_FALSE(ed()->state().popupOpen);
}

} // namespace
} // namespace edtest
