#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "engine/widgets/TableView.h"

using namespace engine;
using widget::TableView;

namespace {

// A 200 x 300 view at (40, 10) with 25 rows of 32, recording what it reports.
class TableViewFixture : public ::testing::Test {
protected:
    TableViewFixture() {
        widget::TableViewOptions o;
        o.left = 40;
        o.top = 10;
        o.width = 200;
        o.height = 300;
        o.maskFile = "mask-410.png";
        o.onRowRender = [this](widget::RowRenderEvent& e) {
            rendered.push_back(e.index);
            display::newRect(0, 0, e.width, e.height, e.row)->setFillColor(0, 0, 255);
        };
        o.onRowTouch = [this](widget::RowTouchEvent& e) {
            events.push_back(e.phase + " " + std::to_string(e.index));
            if (destroyOnRelease && e.phase == "release") e.view->removeSelf();
            return true;
        };
        view = widget::newTableView(o);
        for (int i = 0; i < 25; ++i) view->insertRow({32});
    }

    void touch(const std::string& phase, double x, double y) {
        InjectedInput in;
        in.phase = phase;
        in.x = x;
        in.y = y;
        app.engine().input().push(in);
        app.advanceFrames(1);
    }
    // A press, a move in steps, and a lift at the end point.
    void drag(double x0, double y0, double x1, double y1, int steps = 5) {
        touch("began", x0, y0);
        for (int i = 1; i <= steps; ++i) touch("moved", x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        touch("ended", x1, y1);
    }
    bool visible(long row) const { return view->row(row)->isVisible; }
    // Whether the window pixel at content point (x, y) shows a drawn row
    // (blue); window pixels are 2 per point.
    bool rowDrawnAt(double x, double y) {
        const Rgba p = unpack(app.pixel(static_cast<int>(2 * x), static_cast<int>(2 * y)));
        return p.r == 0 && p.g == 0 && p.b == 255;
    }

    TestApp app;
    ObjRef<TableView> view;
    std::vector<long> rendered;
    std::vector<std::string> events;
    bool destroyOnRelease = false;
};

} // namespace

TEST_F(TableViewFixture, RowsStackAndOnlyThoseInViewAreShownAndDrawn) {
    EXPECT_EQ(view->rowCount(), 25);
    EXPECT_DOUBLE_EQ(view->row(2)->y, 32);
    EXPECT_DOUBLE_EQ(view->maxScroll(), 25 * 32 - 300);
    // Rows 1 to 10 reach into the 300-point box (row 10 spans 288 to 320).
    EXPECT_EQ(rendered, (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(visible(10));
    EXPECT_FALSE(visible(11));
    EXPECT_FALSE(view->rowRendered(11));
    EXPECT_EQ(view->row(0), nullptr);
    EXPECT_EQ(view->row(26), nullptr);
}

TEST_F(TableViewFixture, VerticalDragScrollsWithinTheContentAndDrawsRowsAsTheyArrive) {
    drag(100, 200, 100, 40);  // up by 160
    EXPECT_DOUBLE_EQ(view->scrollY(), 160);
    EXPECT_FALSE(visible(5));  // spans 128 to 160: just out of the box
    EXPECT_TRUE(visible(6));
    EXPECT_TRUE(view->rowRendered(15));
    EXPECT_FALSE(view->rowRendered(16));
    EXPECT_EQ(events, (std::vector<std::string>{"press 6"}));  // a scroll is no pick

    drag(100, 300, 100, -400);  // far past the end: stops at the last row
    EXPECT_DOUBLE_EQ(view->scrollY(), view->maxScroll());
    EXPECT_TRUE(visible(25));
    drag(100, 20, 100, 700);  // and back past the top
    EXPECT_DOUBLE_EQ(view->scrollY(), 0);
    EXPECT_EQ(rendered.size(), 25u);  // each row drawn once

    events.clear();
    touch("began", 100, 200);
    touch("ended", 100, 150);  // a flick seen only at its lift
    EXPECT_DOUBLE_EQ(view->scrollY(), 50);
    EXPECT_EQ(events, (std::vector<std::string>{"press 6"}));
}

TEST_F(TableViewFixture, TouchesReportRowPressReleaseAndSwipes) {
    struct Case {
        double dx, dy;
        std::vector<std::string> expected;
    };
    // Row 3 spans content y 74 to 106 (view top 10).
    const Case cases[] = {
        {0, 0, {"press 3", "release 3"}},
        {6, 5, {"press 3", "release 3"}},  // a wobble is still a tap
        {-60, 4, {"press 3", "swipeLeft 3"}},
        {60, -4, {"press 3", "swipeRight 3"}},
    };
    for (const Case& c : cases) {
        events.clear();
        drag(120, 90, 120 + c.dx, 90 + c.dy, 2);
        EXPECT_EQ(events, c.expected) << c.dx << "," << c.dy;
        EXPECT_DOUBLE_EQ(view->scrollY(), 0);
    }
}

TEST_F(TableViewFixture, RowsScrolledOutOfTheBoxTakeNoTouches) {
    view->scrollTo(100);
    events.clear();
    drag(120, 5, 120, 5);  // above the view, where row 1 would stand unscrolled
    drag(120, 330, 120, 330);  // below it, over row 11's old place
    drag(20, 100, 20, 100);  // left of it
    EXPECT_TRUE(events.empty());
    drag(120, 12, 120, 12);  // the view's first point now shows row 4
    EXPECT_EQ(events, (std::vector<std::string>{"press 4", "release 4"}));
}

TEST_F(TableViewFixture, RowsAreClippedToTheView) {
    // Row 10 spans 298 to 330 on screen; the box ends at 310.
    EXPECT_TRUE(rowDrawnAt(100, 300));
    EXPECT_FALSE(rowDrawnAt(100, 312));
    view->scrollTo(view->maxScroll());
    EXPECT_TRUE(rowDrawnAt(100, 300));
    EXPECT_TRUE(rowDrawnAt(100, 12));
    EXPECT_FALSE(rowDrawnAt(100, 5));
}

TEST_F(TableViewFixture, RowHandlerMayDestroyTheView) {
    destroyOnRelease = true;
    drag(120, 90, 120, 90);
    EXPECT_FALSE(view);
    drag(120, 90, 120, 90);  // nothing left to answer
    EXPECT_EQ(events, (std::vector<std::string>{"press 3", "release 3"}));
}
