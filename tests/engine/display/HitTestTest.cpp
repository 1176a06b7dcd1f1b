#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/display/HitTest.h"
#include "engine/harness/TestApp.h"

using namespace engine;

namespace {
std::vector<std::string> idsAt(TestApp& app, Point p) {
    std::vector<std::string> out;
    for (DisplayObject* o : display::hitTest(app.stage(), p)) out.push_back(o->id);
    return out;
}
} // namespace

TEST(DisplayHitTest, TopmostFirstThroughGroups) {
    TestApp app;
    auto bottom = display::newRect(0, 0, 100, 100);
    bottom->id = "bottom";
    auto g = display::newGroup();
    auto mid = display::newCircle(50, 50, 20, g);
    mid->id = "circle";
    auto top = display::newRect(40, 40, 5, 5);
    top->id = "top";
    EXPECT_EQ(idsAt(app, {42, 42}), (std::vector<std::string>{"top", "circle", "bottom"}));
    EXPECT_EQ(idsAt(app, {37, 37}), (std::vector<std::string>{"circle", "bottom"})) << "inside the circle's radius";
    EXPECT_EQ(idsAt(app, {33, 33}), (std::vector<std::string>{"bottom"})) << "in its box, outside its radius";
    mid->toBack();
    g->toBack();
    EXPECT_EQ(idsAt(app, {42, 42}), (std::vector<std::string>{"top", "bottom", "circle"}));
}

TEST(DisplayHitTest, AlphaZeroAndHiddenRules) {
    TestApp app;
    const struct {
        const char* what;
        double alpha;
        bool visible, hitTestable;
        double parentAlpha;
        bool hit;
    } cases[] = {
        {"shown", 1, true, false, 1, true},
        {"alpha 0", 0, true, false, 1, false},
        {"hidden", 1, false, false, 1, false},
        {"alpha 0 but hit-testable", 0, true, true, 1, true},
        {"hidden but hit-testable", 1, false, true, 1, true},
        {"parent at alpha 0 blocks even hit-testable", 1, true, true, 0, false},
        {"fill alpha does not matter", 1, true, false, 1, true},
    };
    for (const auto& c : cases) {
        auto parent = display::newGroup();
        parent->alpha = c.parentAlpha;
        auto r = display::newRect(0, 0, 10, 10, parent);
        r->alpha = c.alpha;
        r->isVisible = c.visible;
        r->isHitTestable = c.hitTestable;
        r->setFillColor(255, 0, 0, 0);
        EXPECT_EQ(!display::hitTest(app.stage(), {5, 5}).empty(), c.hit) << c.what;
        parent->removeSelf();
    }
}

TEST(DisplayHitTest, RotatedAndScaledShapesHitInLocalSpace) {
    TestApp app;
    auto r = display::newRect(100, 100, 40, 4);
    r->rotation = 90;  // now 4 wide, 40 tall about (120, 102)
    EXPECT_TRUE(display::hitTest(app.stage(), {135, 102}).empty());
    EXPECT_FALSE(display::hitTest(app.stage(), {120, 120}).empty());
}
