// The editor's scrolling lists: which rows show, the drag within the bounds,
// the snap at release (253 for the button list, 120 for the palette), lists
// too short to scroll, an empty list, and a fresh list after a scrolled one.
#include "editor/EditorFixture.h"
#include "editor/buttonScroller.h"

namespace edtest {
namespace {

using game::editor::ListRow;
using game::editor::ScrollList;

std::vector<ListRow> rowsNamed(int n) {
    std::vector<ListRow> rows;
    for (int i = 1; i <= n; ++i) rows.push_back({"row " + std::to_string(i), "", std::nullopt});
    return rows;
}

class Scroll : public EditorFixture {
protected:
    ScrollList& buttons(int n) {
        auto m = game::require<game::editor::buttonScroller>();
        m->init();
        m->createButtonScroller("Levels", rowsNamed(n));
        return m->list();
    }
    ScrollList& palette(int n) {
        auto m = game::require<game::editor::objectScroller>();
        m->init();
        auto base = m->createButtonScroller("gears", rowsNamed(n));
        // On screen for the drag; the bound is the rows' own coordinates.
        const engine::DisplayObject* first = m->list().rowItems(1)[0];
        base->x = 240 - first->x;
        base->y = 100 - first->y;
        return m->list();
    }
    // The content y at which the row's off image stands.
    double rowY(ScrollList& list, int n) { return list.rowItems(n)[0]->y + list.rowsGroup()->y; }
    bool rowShown(ScrollList& list, int n) { return list.rowItems(n)[0]->isVisible && list.rowItems(n)[2]->isVisible; }
    // A drag on the first row: down at its place, moves by each dy, release.
    void drag(ScrollList& list, std::initializer_list<double> moves, bool release = true) {
        const engine::Bounds b = list.rowItems(1)[0]->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y0 = (b.yMin + b.yMax) / 2;
        touch("began", x, y0);
        double y = y0;
        for (double dy : moves) touch("moved", x, y += dy);
        if (release) touch("ended", x, y);
    }
};

TEST_F(Scroll, ANewListShowsItsFirstNineRows) {
    ScrollList& list = buttons(87);
    for (int n = 1; n <= 87; ++n) EXPECT_EQ(rowShown(list, n), n <= 9) << n;
    for (int n = 1; n <= 87; ++n) EXPECT_FALSE(list.rowItems(n)[1]->isVisible) << "highlights start hidden";
    EXPECT_DOUBLE_EQ(rowY(list, 2) - rowY(list, 1), 20);
    EXPECT_EQ(list.scrollCount(), 0);
}

TEST_F(Scroll, ALongListSettlesWithItsLastRowAtTheBound) {
    const struct {
        bool isPalette;
        double bound;
    } members[] = {{false, 253}, {true, 120}};
    for (const auto& m : members) {
        SCOPED_TRACE(m.bound);
        ScrollList& list = m.isPalette ? palette(40) : buttons(87);
        drag(list, {-10, -3000, -40});
        EXPECT_DOUBLE_EQ(rowY(list, static_cast<int>(list.rows().size())), m.bound);
    }
}

TEST_F(Scroll, ShortAndEmptyListsStayAtTheirTop) {
    for (int n : {0, 1, 9}) {
        SCOPED_TRACE(n);
        ScrollList& list = buttons(n);
        if (n == 0) {
            // No row to touch: a drag on the rows group itself.
            engine::Event e;
            e.name = "touch";
            for (const char* phase : {"began", "moved", "moved", "ended"}) {
                e.phase = phase;
                e.y = 100;
                list.touch(e);
            }
        } else {
            drag(list, {-30, -60});
        }
        EXPECT_DOUBLE_EQ(list.rowsGroup()->y, 0);
        EXPECT_EQ(list.scrollCount(), 0);
    }
}

TEST_F(Scroll, PulledDownItSpringsBackToTheTop) {
    ScrollList& list = buttons(30);
    drag(list, {15, 40, 40}, false);
    EXPECT_DOUBLE_EQ(list.rowsGroup()->y, 15) << "one move's distance, then it sticks";
    EXPECT_TRUE(rowShown(list, 1));
    touch("ended", 230, 100);
    EXPECT_DOUBLE_EQ(list.rowsGroup()->y, 0);
}

// Row by row, rows count + 1 to count + 9 show; a move of several rows
// updates only the rows at the new count.
TEST_F(Scroll, RowsFollowTheScrollCount) {
    ScrollList& list = buttons(30);
    const engine::Bounds b = list.rowItems(1)[0]->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y0 = (b.yMin + b.yMax) / 2;
    touch("began", x, y0);
    touch("moved", x, y0 - 20);
    EXPECT_EQ(list.scrollCount(), 1);
    EXPECT_FALSE(rowShown(list, 1));
    EXPECT_TRUE(rowShown(list, 10));
    touch("moved", x, y0 - 80);
    EXPECT_EQ(list.scrollCount(), 4);
    EXPECT_FALSE(rowShown(list, 4));
    EXPECT_TRUE(rowShown(list, 13));
    EXPECT_TRUE(rowShown(list, 2)) << "the rows in between keep their state";
}

TEST_F(Scroll, TheNextListStartsAfresh) {
    ScrollList& first = buttons(87);
    drag(first, {-100});
    EXPECT_GT(first.scrollCount(), 0);
    ScrollList& second = buttons(87);
    EXPECT_EQ(second.scrollCount(), 0);
    EXPECT_DOUBLE_EQ(second.rowsGroup()->y, 0);
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(rowShown(second, n), n <= 9) << n;
}

TEST_F(Scroll, ClosingTheButtonListClearsPopupOpenAndThePaletteLeavesIt) {
    buttons(5);
    ed()->state().popupOpen = true;
    game::require<game::editor::buttonScroller>()->exit();
    EXPECT_FALSE(ed()->state().popupOpen);
    game::require<game::editor::buttonScroller>()->exit();
    EXPECT_FALSE(ed()->state().popupOpen) << "no list: nothing flips";
    palette(5);
    game::require<game::editor::objectScroller>()->exit();
    EXPECT_FALSE(ed()->state().popupOpen);
    ed()->state().popupOpen = true;
    palette(5);
    game::require<game::editor::objectScroller>()->exit();
    EXPECT_TRUE(ed()->state().popupOpen);
}

} // namespace
} // namespace edtest
