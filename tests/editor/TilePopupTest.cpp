// The tile pop-up through real taps: the direction rule, the counts' stops at
// 1 and 99, cancel and confirm, and the refusals.
#include "PopupFixture.h"
#include "editor/HandMode.h"
#include "editor/TilePopup.h"
#include "editor/unloadStage.h"

namespace {

using edtest::PopupFixture;
using game::editor::TileState;

class TilePopupTest : public PopupFixture {
protected:
    // A reference to the editor's live state, so a test can set counts and direction before
    // opening and read the result after each tap.
    TileState& tile() { return ed()->state().tile; }
    // Works only with no pop-up open and hand mode off, as opening is refused otherwise. A failed
    // ASSERT here returns from this helper, not from the test that called it.
    void openTile() {
        ed()->tilePopup().createTilePOP();
        ASSERT_NE(popup(), nullptr);
    }
};

// Each row sets the tile state, opens the pop-up, presses the listed controls in order and checks
// the state left behind. Opening keeps the given direction and counts but turns tile mode on;
// "check" leaves it on only with a direction chosen, and "delet" turns it off while keeping the
// rest.
TEST_F(TilePopupTest, TapsTable) {
    const struct {
        const char* name;
        TileState before;
        std::vector<std::string> taps;
        bool isH, isV;
        int h, v;
        bool active, open;
    } cases[] = {
        {"opening activates", {}, {}, false, false, 1, 1, true, true},
        {"horizontal chosen", {}, {"horizontal"}, true, false, 1, 1, true, true},
        {"vertical unchooses horizontal", {}, {"horizontal", "vertical"}, false, true, 1, 1, true, true},
        {"horizontal unchooses vertical", {.isV = true}, {"horizontal"}, true, false, 1, 1, true, true},
        {"chosen again leaves neither", {}, {"horizontal", "horizontal"}, false, false, 1, 1, true, true},
        {"confirm with neither ends tile mode", {}, {"horizontal", "horizontal", "check"}, false, false, 1, 1, false, false},
        {"confirm with a direction keeps it", {}, {"vertical", "v-add", "v-add", "check"}, false, true, 1, 3, true, false},
        {"cancel keeps counts and direction", {}, {"horizontal", "h-add", "delet"}, true, false, 2, 1, false, false},
        {"h stops at 99", {.h = 98}, {"h-add", "h-add", "h-add"}, false, false, 99, 1, true, true},
        {"h stops at 1", {.h = 2}, {"h-sub", "h-sub"}, false, false, 1, 1, true, true},
        {"v stops at 1 and 99", {.v = 99}, {"v-add", "v-sub", "v-sub"}, false, false, 1, 97, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigns the whole state, so nothing carries over from the row before, and does it ahead
        // of opening because the pop-up starts from these values. With v at 99, for example,
        // "v-add" is held at 99 and two "v-sub" taps give 97.
        tile() = c.before;
        openTile();
        pressAll(c.taps);
        EXPECT_EQ(tile().isH, c.isH);
        EXPECT_EQ(tile().isV, c.isV);
        EXPECT_EQ(tile().h, c.h);
        EXPECT_EQ(tile().v, c.v);
        EXPECT_EQ(tile().active, c.active);
        EXPECT_EQ(ed()->state().popupOpen, c.open);
        EXPECT_EQ(popup() != nullptr, c.open);
        // Rows that end with the pop-up up must close it, or the next row's opening would be
        // refused.
        if (popup()) press("delet");
    }
}

TEST_F(TilePopupTest, TheShownCountsAndImagesFollowTheState) {
    openTile();
    EXPECT_TRUE(shown("horizontal"));
    pressAll({"horizontal", "h-add", "h-add", "v-add"});
    const auto t = texts();
    // Both counts start at 1, so two "h-add" taps show "* 3" and one "v-add" shows "* 2".
    EXPECT_NE(std::find(t.begin(), t.end(), "* 3"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "* 2"), t.end());
    press("delet");
    // The next opening shows what was kept, with tile mode off until then.
    EXPECT_FALSE(tile().active);
    openTile();
    int horizontalShown = 0;
    for (const auto& child : popup()->children())
        if (child->id == "horizontal" && child->isVisible) ++horizontalShown;
    // More than one child may carry this id, so the visible ones are counted: exactly one may show
    // after reopening with horizontal chosen.
    EXPECT_EQ(horizontalShown, 1);
    const auto t2 = texts();
    EXPECT_NE(std::find(t2.begin(), t2.end(), "* 3"), t2.end());
}

TEST_F(TilePopupTest, ConfirmSaysTileModeIsOn) {
    openTile();
    pressAll({"vertical", "check"});
    EXPECT_EQ(line("MODE"), "Tile Active! ");
    EXPECT_EQ(line("OBJ"), "Pick Object to Tile!");
}

TEST_F(TilePopupTest, RefusedWhileAPopupIsOpenOrInHandMode) {
    // The flag is set by hand with no pop-up present, so the refusal rests on the flag alone. It
    // is cleared before the hand mode check, so that each cause is tested by itself.
    ed()->state().popupOpen = true;
    ed()->tilePopup().createTilePOP();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(tile().active);
    ed()->state().popupOpen = false;
    ed()->hand().moveActive("on");
    ed()->tilePopup().createTilePOP();
    EXPECT_EQ(popup(), nullptr);
    ed()->hand().moveActive("off");
    openTile();
    ed()->tilePopup().createTilePOP();  // a second opening makes no second pop-up
    // popup() returns just the newest match and would hide a duplicate, so the display's children
    // are counted instead.
    int pops = 0;
    for (const auto& child : chrome()->getDisplay()->children()) pops += child->name == "tile_pop_dis";
    EXPECT_EQ(pops, 1);
}

TEST_F(TilePopupTest, StepButtonsFlashAndAClosingWithinTheFlashIsSafe) {
    openTile();
    engine::DisplayObject* add = inPop("h-add");
    engine::DisplayObject* lit = inPop("h-addon");
    ASSERT_TRUE(add && lit);
    EXPECT_FALSE(lit->isVisible);
    const engine::Point at = add->contentBounds().center();
    // Tapped directly, not with press(), which lets 160 ms pass and would end the flash before the
    // lit button could be seen.
    tapAt(at.x, at.y);
    EXPECT_FALSE(add->isVisible);
    EXPECT_TRUE(lit->isVisible);
    fresh.app.advanceMs(160);
    EXPECT_TRUE(add->isVisible);
    EXPECT_FALSE(lit->isVisible);
    tapAt(at.x, at.y);
    // Closes the pop-up before any time has passed since the tap, so the flash is still pending
    // when its buttons go. The waits that follow run past its end; add and lit must not be used
    // from here on.
    press("delet");  // the flash timer finds its buttons gone
    fresh.app.advanceMs(200);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(TilePopupTest, TheRightBarsTileButtonOpensIt) {
    tapCb("tile");
    EXPECT_NE(popup(), nullptr);
    EXPECT_TRUE(tile().active);
}

TEST_F(TilePopupTest, ClearingTheStageCancelsIt) {
    openTile();
    ed()->unload().clearStage();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(tile().active);
    // The flag has to fall along with the pop-up, since a leftover true would refuse every later
    // opening.
    EXPECT_FALSE(ed()->state().popupOpen);
}

} // namespace
