// Gems on hand-built objects: the slot of each colour, the flight to the box
// at 400 points a second of pausable time, and what lands there.
#include <gtest/gtest.h>

#include "interactions/Gems.h"
#include "interactions/HandlersFixture.h"
#include "leveldata/LevelObject.h"
#include "shell/ScreenServices.h"

namespace {

using testsupport::HandlersFixture;
using testsupport::Obj;
namespace physics = engine::physics;

struct GemsTest : HandlersFixture {
    game::ScoreBoardFields* box = nullptr;
    void SetUp() override {
        HandlersFixture::SetUp();
        // The score fields hang on the HUD group that the base constructor made, so box stays
        // usable as long as that group does.
        box = &game::globals().gameUI_dis->data<game::ScoreBoardFields>();
        for (int i = 0; i < 5; ++i) {
            auto slot = engine::display::newGroup(&fresh.app.engine().stage());
            // The slots run from right to left, 26 points apart: x is 400, 374, 348, 322 and 296.
            // Slot numbers start at 1 but GEMBOX is indexed from 0, so slot 1 is GEMBOX[0].
            slot->x = 400 - 26 * i, slot->y = 10;
            slot->isVisible = false;
            auto& sf = slot->data<game::GemSlotFields>();
            sf.myIndex = i + 1;
            for (auto& icon : sf.icons) {
                icon = engine::display::newRect(0, 0, 4, 4, slot);
                icon->isVisible = false;
            }
            box->GEMBOX[i] = slot;
        }
    }
    Obj gem(const std::string& colour, double x = 100, double y = 200, double value = 50) {
        // std::to_string turns 50 into "50.000000", which object() reads back as the number 50.
        Obj g = bodied("gem_" + colour, x, y, physics::BodyType::Static,
                       {{"AI", "gem"}, {"Cmode", colour}, {"myReact", "noDamage"}, {"myValue", std::to_string(value)}});
        g->data<game::leveldata::LevelObject>().play.TimeFreezeValue = 2;
        // A gem without a bubble is marked as hit but never flies, so each test gem gets one
        // unless the test takes it away.
        game::interactions::wired(*g).bubble = object("bubble");
        return g;
    }
    // Takes the slot number from 1 to 5, as myIndex holds it, not the array index.
    game::GemSlotFields& slot(int n) { return box->GEMBOX[n - 1]->data<game::GemSlotFields>(); }
};

// The gems carry "noDamage" as built, and are taken all the same.
TEST_F(GemsTest, RedBlueRedFillTwoSlots) {
    const Obj box1 = bodied("crate", 0, 0);
    struct Case {
        const char* colour;
        // The rows build on each other and cannot be reordered. currentNum counts the slots in
        // use, not the gems: the second red goes back to slot 1, so it stays at 2 after three
        // gems.
        int slot, currentNum;
    } cases[] = {{"red", 1, 1}, {"blue", 2, 2}, {"red", 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        const Obj g = gem(c.colour);
        collide(box1, g);
        advance(1500);  // pops and flight
        EXPECT_EQ(marks(g).myBox, c.slot);
        EXPECT_EQ(box->currentNum, c.currentNum);
        EXPECT_FALSE(g->isVisible) << "landed";
    }
    EXPECT_EQ(slot(1).count, 2);
    EXPECT_EQ(slot(2).count, 1);
    EXPECT_EQ(slot(1).color, "red");
    EXPECT_EQ(slot(2).color, "blue");
    // The icon is picked by colour, not by slot: red shows icon 4 and blue icon 0, although red
    // sits in the first slot.
    EXPECT_TRUE(slot(1).icons[4]->isVisible) << "the red icon";
    EXPECT_TRUE(slot(2).icons[0]->isVisible) << "the blue icon";
    EXPECT_FALSE(box->GEMBOX[2]->isVisible);
    // Two red gems of 50 landed here, yet the slot holds the value of one gem; count carries the
    // number of them. The freeze value below does add up: three gems of 2 give 6.
    EXPECT_EQ(slot(1).myValue, 50);
    EXPECT_EQ(box->TimeFreezeValue, 6);
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](auto& s) { return s.rfind("totemHit_", 0) == 0; }), 3);
}

TEST_F(GemsTest, TakenOnceAndNotWithoutItsBubble) {
    const Obj g = gem("green"), crate = bodied("crate", 0, 0);
    collide(crate, g);
    // Another object touches the gem before any time has passed. One sound in all shows the first
    // contact claimed it.
    collide(bodied("ball", 0, 0), g);
    EXPECT_EQ(sounds.size(), 1u);
    const Obj bare = gem("purp");
    game::interactions::wired(*bare).bubble = {};
    collide(crate, bare);
    advance(1500);
    EXPECT_TRUE(marks(bare).gemHit) << "marked all the same";
    EXPECT_TRUE(bare->isVisible);
    // Just the green gem opened a slot; the one without its bubble took none.
    EXPECT_EQ(box->currentNum, 1);
}

TEST_F(GemsTest, TwoHundredPointFlightTakes550ms) {
    // Slot 1's corner lies 200 points to the right of the gem.
    const Obj g = gem("orange", 200, 10);
    collide(bodied("crate", 0, 0), g);
    ASSERT_TRUE(fresh.app.runUntil([&] { return g->x != 200; }, 1000)) << "the flight begins after the pops";
    // The loop above stops on the first frame that shows movement, so one frame of 33.3 ms is
    // taken off to get the start.
    const double started = fresh.app.now() - 1000.0 / 30;  // it was set up one frame before it moved
    ASSERT_TRUE(fresh.app.runUntil([&] { return !g->isVisible; }, 2000));
    // Landing is seen on whole frames, so the measured time may be off by one frame, with 1 ms
    // more for rounding: about 516 to 584 ms passes.
    EXPECT_NEAR(fresh.app.now() - started, 550, 1000.0 / 30 + 1);
    // The gem ends 8 right of and 12 below the slot's corner, at (408, 22), while the distance in
    // the test's name is measured to the corner itself.
    EXPECT_NEAR(g->x, 400 + 8, 1e-6);
    EXPECT_NEAR(g->y, 10 + 12, 1e-6);
    EXPECT_EQ(g->rotation, 0);
}

} // namespace
