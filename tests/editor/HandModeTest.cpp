// Hand mode with injected touches through real hit-testing: one finger pans
// the stage root, two pinch its scale (within 0.2 and 5), a third changes
// nothing, and every touch's end puts the root's reference point on the
// view's centre without moving it. The desktop's Ctrl + drag pinches too.
#include "EditorFixture.h"
#include "editor/HandMode.h"
#include "engine/input/MirrorPinch.h"

namespace {

using edtest::EditorFixture;

// The fixture turns hand mode on before each test, so a test only injects touches and reads the
// stage root back. The pan and switch checks compare absolute positions, so they rely on the root
// starting at x 0 and y 0.
class HandModeTest : public EditorFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because the lines below already use fresh and ed().
        EditorFixture::SetUp();
        // The level's backdrop: every touch on the stage reaches the root.
        auto back = engine::display::newRect(-2000, -2000, 4000, 4000, fresh.g().level_display);
        // Sent to the back, the rectangle takes a touch only where nothing else on the stage lies
        // over it.
        back->toBack();
        fresh.app.engine().service<engine::Input>().setMultitouch(true);
        ed()->hand().moveActive("on");
    }
    engine::Group& root() { return *fresh.g().level_display; }
    // Where a point of the root's own coordinates shows on screen.
    engine::Point onScreen(engine::Point local) { return root().localToContent(local); }
};

TEST_F(HandModeTest, TwoFingersDoubleTheScaleThenOnePansOn) {
    touch("began", 200, 160, 1);
    touch("began", 280, 160, 2);
    touch("moved", 360, 160, 2);  // twice as far from finger 1
    EXPECT_DOUBLE_EQ(root().xScale, 2);
    EXPECT_DOUBLE_EQ(root().yScale, 2);
    EXPECT_EQ(line("MODE"), "hit 2");
    touch("ended", 360, 160, 2);
    const auto* g = root().findData<game::editor::StageGesture>();
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->distance) << "lifting one finger ends the pinch";
    // The baseline is read after finger 2 has lifted, so the difference holds only finger 1's own
    // move from (200, 160) to (210, 165), which is 10 across and 5 down.
    const engine::Point before = onScreen({0, 0});
    touch("moved", 210, 165, 1);
    const engine::Point after = onScreen({0, 0});
    EXPECT_NEAR(after.x - before.x, 10, 1e-9) << "the finger left down pans with no jump";
    EXPECT_NEAR(after.y - before.y, 5, 1e-9);
    EXPECT_DOUBLE_EQ(root().xScale, 2);
    touch("ended", 210, 165, 1);
    EXPECT_FALSE(root().findData<game::editor::StageGesture>()->isFocus);
}

TEST_F(HandModeTest, AThirdFingerChangesNothing) {
    touch("began", 200, 160, 1);
    touch("began", 280, 160, 2);
    touch("moved", 320, 160, 2);
    // The first two fingers go from 80 to 120 apart, so a real pinch is under way at scale 1.5
    // when the third arrives.
    const double scale = root().xScale;
    const engine::Point at = onScreen({0, 0});
    touch("began", 100, 100, 3);
    touch("moved", 150, 40, 3);
    EXPECT_DOUBLE_EQ(root().xScale, scale);
    EXPECT_NEAR(onScreen({0, 0}).x, at.x, 1e-9);
    EXPECT_NEAR(onScreen({0, 0}).y, at.y, 1e-9);
}

TEST_F(HandModeTest, OneFingerPansWithoutLimit) {
    touch("began", 100, 100, 0);
    touch("moved", 400, 300, 0);
    // The root follows the finger's whole way from where it began: 400 - 100 = 300 across and 300
    // - 100 = 200 down. Both are read before the touch ends, since the end resets the reference
    // point.
    EXPECT_DOUBLE_EQ(root().x, 300);
    EXPECT_DOUBLE_EQ(root().y, 200);
    touch("moved", -900, -700, 0);
    EXPECT_DOUBLE_EQ(root().x, -1000);
    touch("ended", -900, -700, 0);
}

TEST_F(HandModeTest, ThePinchStaysWithinTheZoomLimits) {
    // Finger 1 stays at 200. A move to 640 asks for 440 / 40 = 11 and is held at 5, a move to 201
    // asks for 1 / 40 = 0.025 and is raised to 0.2, and 220 gives 20 / 40 = 0.5, inside the
    // limits.
    const struct {
        double to, scale;
    } cases[] = {{640, 5}, {201, 0.2}, {220, 0.5}};  // the fingers begin 40 apart
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // The scale is reset because the last case leaves its own behind, and a pinch multiplies
        // the scale it starts from.
        root().xScale = root().yScale = 1;
        touch("began", 200, 160, 1);
        touch("began", 240, 160, 2);
        touch("moved", c.to, 160, 2);
        EXPECT_NEAR(root().xScale, c.scale, 1e-9);
        touch("ended", c.to, 160, 2);
        touch("ended", 200, 160, 1);
    }
}

TEST_F(HandModeTest, EveryEndPutsTheReferencePointOnTheViewCentre) {
    root().x = 37;
    root().y = -12;
    root().xScale = root().yScale = 1.5;
    touch("began", 50, 50, 0);
    touch("moved", 70, 60, 0);
    // Taken just before the end, so the comparison below covers only the change of reference point
    // and not the pan.
    const engine::Point child = onScreen({10, 10});
    touch("ended", 70, 60, 0);
    const engine::Point centre = root().contentToLocal({240, 160});
    EXPECT_NEAR(root().xReference, centre.x, 1e-9);
    EXPECT_NEAR(root().yReference, centre.y, 1e-9);
    EXPECT_NEAR(onScreen({10, 10}).x, child.x, 1e-9) << "setting it does not move the stage";
    EXPECT_NEAR(onScreen({10, 10}).y, child.y, 1e-9);
}

TEST_F(HandModeTest, OffTheRootNoLongerFollows) {
    ed()->hand().moveActive("off");
    EXPECT_FALSE(ed()->state().handMode);
    touch("began", 100, 100, 0);
    touch("moved", 200, 200, 0);
    touch("ended", 200, 200, 0);
    EXPECT_DOUBLE_EQ(root().x, 0);
}

TEST_F(HandModeTest, TheHandButtonSwitchesIt) {
    ed()->hand().moveActive("off");
    tapCb("hand");
    EXPECT_TRUE(ed()->state().handMode);
    touch("began", 100, 100, 0);
    touch("moved", 120, 100, 0);
    touch("ended", 120, 100, 0);
    // Read on screen rather than from root().x, because the touch has ended and the reference
    // point has been reset by now.
    EXPECT_NEAR(onScreen({0, 0}).x, 20, 1e-9);
    tapCb("handon");
    EXPECT_FALSE(ed()->state().handMode);
}

TEST_F(HandModeTest, CtrlDragPinchesWithTheMirroredTouch) {
    engine::MirrorPinch pinch;
    const auto drag = [&](const char* phase, double x, double y) {
        engine::InjectedInput mouse;
        mouse.phase = phase;
        mouse.x = x;
        mouse.y = y;
        // Both touches of a step are pushed before the single frame runs.
        for (const auto& in : pinch.expand(mouse, true, {240, 160})) fresh.app.engine().input().push(in);
        fresh.app.advanceFrames(1);
    };
    drag("began", 300, 160);  // the mirror begins at (180, 160)
    drag("moved", 340, 160);  // and moves to (140, 160)
    // The touches begin 300 - 180 = 120 apart. The 160 is their distance when just one of them has
    // moved its 40, not the 200 between their final places.
    EXPECT_NEAR(root().xScale, 160.0 / 120.0, 1e-9);
    drag("ended", 340, 160);
    EXPECT_FALSE(root().findData<game::editor::StageGesture>()->isFocus);
}

} // namespace
