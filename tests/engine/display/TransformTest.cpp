/*
 * Checks the arithmetic that carries a point from an object's own coordinates through its parent
 * groups to content coordinates, and from there to window pixels. The object tests build small
 * trees of rects and groups and compare converted points or bounds with values worked out by hand.
 * The last test needs no app, since a Viewport is built from a window size alone.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"

using namespace engine;

namespace {
void expectNear(Point a, Point b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
}
} // namespace

TEST(DisplayTransform, NestedRotatedMirroredConversions) {
    TestApp app;
    auto outer = display::newGroup();
    outer->x = 100;
    outer->y = 50;
    outer->rotation = 90;  // clockwise on screen: local +x points down
    auto inner = display::newGroup(outer);
    inner->x = 10;
    inner->xScale = -2;  // mirrored and doubled
    auto r = display::newRect(0, 0, 20, 10, inner);  // centred at (10, 5) in inner

    expectNear(outer->localToContent({1, 0}), {100, 51}, "rotation is clockwise");
    expectNear(inner->localToContent({0, 0}), {100, 60}, "child offset rotates");
    expectNear(inner->localToContent({1, 0}), {100, 58}, "mirror flips local x");
    // The centre (10, 5) becomes (-20, 5) by the scale and (-10, 5) by inner's offset; the quarter
    // turn makes it (-5, -10), and adding (100, 50) gives (95, 40).
    expectNear(r->localToContent({0, 0}), {95, 40}, "rect centre through both");
    const Point back = r->contentToLocal(r->localToContent({3, -4}));
    expectNear(back, {3, -4}, "round trip");

    const Bounds b = r->contentBounds();
    EXPECT_NEAR(b.width(), 10, 1e-9);  // rotated: its height across
    EXPECT_NEAR(b.height(), 40, 1e-9); // its doubled width down
    EXPECT_NEAR(r->contentWidth(), 20, 1e-9) << "own transform only";
}

TEST(DisplayTransform, ReferencePointNeverMovesTheObject) {
    TestApp app;
    auto r = display::newRect(10, 20, 40, 20);
    r->rotation = 30;
    const Bounds before = r->contentBounds();
    r->setReferencePoint(ReferencePoint::TopLeft);
    const Bounds after = r->contentBounds();
    EXPECT_NEAR(before.xMin, after.xMin, 1e-9);
    EXPECT_NEAR(before.yMax, after.yMax, 1e-9);
    // Rotation now turns about the top-left corner, which stays put.
    const Point corner = r->localToContent({-20, -10});
    r->rotation = 75;
    // Local coordinates still start at the rect's centre after the reference point moves, so the
    // corner of a 40 by 20 rect remains (-20, -10).
    expectNear(r->localToContent({-20, -10}), corner, "pivot about the reference point");

    auto g = display::newGroup();
    display::newRect(100, 100, 20, 20, g);
    g->setReferencePoint(ReferencePoint::Center);  // the children's centre at call time
    EXPECT_NEAR(g->x, 110, 1e-9);
    // The child spans 100 to 120, so its centre at 110 is the fixed point of the scaling.
    g->xScale = 2;
    expectNear(g->localToContent({110, 110}), {110, 110}, "group scales about its centre");
}

TEST(DisplayTransform, ResizeKeepsLocalCentreAndReferenceOffset) {
    TestApp app;
    auto r = display::newRect(0, 0, 10, 10);
    r->setReferencePoint(ReferencePoint::TopLeft);
    // Local x now runs from -15 to 15 while the reference stays at -5 and maps to content 0, so
    // the edges land at -10 and 20.
    r->setWidth(30);
    // The offset stays fixed in local coordinates: the rect grows about its centre.
    EXPECT_NEAR(r->contentBounds().xMin, -10, 1e-9);
    EXPECT_NEAR(r->contentBounds().xMax, 20, 1e-9);
}

TEST(DisplayTransform, GroupBoundsCountHiddenChildren) {
    TestApp app;
    auto g = display::newGroup();
    auto a = display::newRect(0, 0, 10, 10, g);
    auto b = display::newRect(90, 0, 10, 10, g);
    // Neither an invisible nor a fully transparent child drops out, so the width still runs from 0
    // to 100.
    b->isVisible = false;
    a->alpha = 0;
    EXPECT_NEAR(g->contentBounds().width(), 100, 1e-9);
}

TEST(DisplayTransform, LetterboxedViewportFromFirstWindowSize) {
    // The scale is content points per pixel. The tighter side decides: 800 x 480 offers 1.667 and
    // 1.5 pixels per point, so 1.5 wins, the width shows 533.3 points and half the extra 53.3 lies
    // left of 0.
    const struct {
        int w, h;
        double scale, originX, originY, W, H;
    } cases[] = {
        {960, 640, 0.5, 0, 0, 480, 320},
        {480, 320, 1, 0, 0, 480, 320},
        {800, 480, 1 / 1.5, -(800 / 1.5 - 480) / 2, 0, 800 / 1.5, 320},
        {1024, 600, 320.0 / 600, -(1024 * 320.0 / 600 - 480) / 2, 0, 1024 * 320.0 / 600, 320},
        {480, 480, 1, 0, -80, 480, 480},
    };
    for (const auto& c : cases) {
        Viewport vp(c.w, c.h);
        EXPECT_NEAR(vp.contentScaleX(), c.scale, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(vp.screenOriginX(), c.originX, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(vp.screenOriginY(), c.originY, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(vp.viewableWidth(), c.W, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(vp.viewableHeight(), c.H, 1e-9) << c.w << "x" << c.h;
        // The visible area's corners land on the window's corners.
        const Point tl = vp.contentToPixels().apply({vp.screenOriginX(), vp.screenOriginY()});
        EXPECT_NEAR(tl.x, 0, 1e-9);
        EXPECT_NEAR(tl.y, 0, 1e-9);
    }
    // A later resize scales the whole picture uniformly; W, H and the origin stay.
    Viewport vp(960, 640);
    vp.setWindowSize(1200, 640);
    EXPECT_EQ(vp.viewableWidth(), 480);
    EXPECT_NEAR(vp.pixelsPerPoint(), 2, 1e-9);
    const Point tl = vp.contentToPixels().apply({0, 0});
    // The height allows 2 pixels per point, so 480 points fill 960 of the 1200 pixels.
    EXPECT_NEAR(tl.x, 120, 1e-9) << "120 px bars each side";
}
