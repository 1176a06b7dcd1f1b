/*
 * Drives the language picker as a user would, with injected touches, and checks the choice it
 * stores. Opening it puts one table on the stage; a touch then either scrolls the table or chooses
 * a row, and a choice writes the row number to the save record, reports it through onPicked and
 * closes the table. The fixture sets up the save record and the callback before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Text.h"
#include "shell/cleangroup.h"
#include "shell/dev_set_language.h"
#include "support/FreshGame.h"

using game::dev_set_language;

namespace {

class LocalizationPicker : public ::testing::Test, public testsupport::FreshGame {
protected:
    LocalizationPicker() {
        game.g.g_saveData.push_back(game::GlobalSaveRecord::fresh());
        picker()->onPicked = [this](int id, const std::string& name) {
            picked = std::to_string(id) + " " + name;
        };
    }
    // Each call returns the same loaded module, which is why the callback set in the constructor
    // is still there later.
    std::shared_ptr<dev_set_language> picker() { return game::require<dev_set_language>(); }
    // Gives null while the picker is closed, so tests assert on it before using it.
    engine::widget::TableView* view() {
        engine::Group* table = picker()->langTable.get();
        return table ? dynamic_cast<engine::widget::TableView*>(table->child(1)) : nullptr;
    }
    void touch(const std::string& phase, double x, double y) {
        engine::InjectedInput in;
        in.phase = phase;
        in.x = x;
        in.y = y;
        app.engine().input().push(in);
        // The event is only queued by the push; running a frame delivers it.
        app.advanceFrames(1);
    }
    void tap(double x, double y) {
        touch("began", x, y);
        touch("ended", x, y);
    }
    game::SaveField& buildVer() { return game.g.g_saveData[1].buildVer; }

    std::string picked;
};

} // namespace

TEST_F(LocalizationPicker, OpensOnceWithARowPerLanguage) {
    picker()->createTable();
    picker()->createTable();  // "Language" tapped again while it is open
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(app.stage().numChildren(), 1);
    EXPECT_EQ(view()->rowCount(), 25);
    EXPECT_DOUBLE_EQ(view()->options().width, 200);
    EXPECT_DOUBLE_EQ(view()->options().height, 300);
    EXPECT_DOUBLE_EQ(view()->y, 0);  // the desktop has no status bar

    auto* label = dynamic_cast<engine::Text*>(view()->row(6)->child(view()->row(6)->numChildren()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "(zh_tw)  Chinese(T)");
    EXPECT_DOUBLE_EQ(label->size(), 18);
    EXPECT_DOUBLE_EQ(label->y, 16);  // centred in its 32-point row
}

TEST_F(LocalizationPicker, ChoosingARowStoresTheLanguageAndCloses) {
    picker()->createTable();
    // Row n covers 32 * (n - 1) to 32 * n, so this is the middle of row 6, at 176.
    touch("began", 100, 6 * 32 - 16);
    EXPECT_EQ(buildVer(), game::SaveField(0));  // a press alone may be a scroll's start
    touch("ended", 100, 6 * 32 - 16);
    EXPECT_EQ(buildVer(), game::SaveField(6));
    EXPECT_EQ(picked, "6 Chinese(T)");
    EXPECT_FALSE(picker()->langTable);
    EXPECT_EQ(app.stage().numChildren(), 0);
}

TEST_F(LocalizationPicker, RowsBelowTheFirstScreenfulCanBeChosen) {
    picker()->createTable();
    touch("began", 100, 280);
    // Twenty-five rows of 32 make 800 in a view of 300, which leaves 500 to scroll. The drag from
    // 280 to -220 covers just that.
    for (double y = 250; y >= -220; y -= 30) touch("moved", 100, y);
    touch("ended", 100, -220);
    ASSERT_NE(view(), nullptr);
    EXPECT_DOUBLE_EQ(view()->scrollY(), view()->maxScroll());
    EXPECT_EQ(buildVer(), game::SaveField(0));

    // Scrolled by 500, a tap at 290 lands at 790, inside row 25, which runs from 768 to 800.
    tap(100, 290);  // the last row, now at the bottom of the view
    EXPECT_EQ(picked, "25 Romanian");
    EXPECT_EQ(buildVer(), game::SaveField(25));
}

TEST_F(LocalizationPicker, SwipeAcrossARowChoosesIt) {
    picker()->createTable();
    touch("began", 150, 40);
    // Moving 50 across and only 2 down chooses at once, with no ended phase; 40 lies in row 2.
    touch("moved", 100, 42);
    EXPECT_EQ(picked, "2 Spanish");
}

TEST_F(LocalizationPicker, PickerDestroyedByATeardownCountsAsNotShown) {
    picker()->createTable();
    // Destroys the table without going through the picker, whose reference must then read as empty
    // or it would refuse to open again.
    game::cleanGroup(app.stage().child(1));
    EXPECT_FALSE(picker()->langTable);
    picker()->createTable();
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->rowCount(), 25);
    EXPECT_EQ(app.stage().numChildren(), 1);
}
