// Bobble-head hits on hand-built bobbles with real pivots: the head leaves
// its body once, a hitter knocks off one head only, and the head hops later.
#include <gtest/gtest.h>

#include "engine/physics/Joint.h"
#include "interactions/HandlersFixture.h"

namespace {

using testsupport::HandlersFixture;
using testsupport::Obj;
namespace physics = engine::physics;
using game::interactions::wired;

struct BobbleHeadHitsTest : HandlersFixture {
    struct Bobble {
        Obj body, head;
    };
    // Hangs a head 20 points above a body at y 100 and joins the two by a pivot at y 88, between
    // them. The links run both ways, myHead on the body and myBody on the head, because a hit may
    // arrive at the body while the joint is kept on the head. The attached state is set last, once
    // the joint exists, and the tests read it back through isAttached.
    Bobble bobble(const std::string& tag, double x) {
        Bobble b{bodied("bobble" + tag, x, 100, physics::BodyType::Dynamic,
                        {{"AI", "bobble"}, {"myHealth", "10"}, {"myMode", "onDead"}}),
                 bodied("head" + tag, x, 80, physics::BodyType::Dynamic, {{"myHealth", "10"}})};
        wired(*b.body).myHead = b.head;
        wired(*b.head).myBody = b.body;
        wired(*b.head).axis = physics::newJoint(physics::JointType::Pivot, *b.head, *b.body, x, 88);
        game::interactions::setAttached(*b.head, true);
        return b;
    }
};

TEST_F(BobbleHeadHitsTest, AHitKnocksTheHeadOffAndItHopsAfter2200ms) {
    auto b = bobble("1", 100);
    const Obj box = bodied("box", 60, 100);
    collide(box, b.body, 30, 0);  // moving right: the head hops right
    EXPECT_EQ(marks(b.head).hopDir, "right");
    EXPECT_TRUE(marks(b.head).axisRemoved && game::interactions::hasDied(*b.head));
    EXPECT_FALSE(game::interactions::isAttached(*b.head));
    EXPECT_TRUE(marks(box).axisRemoved);
    EXPECT_EQ(game::interactions::eventOf(*b.head), "TrackVel");
    // The body falls from 10 to 1 at the contact, not to 0: the hit takes the head first, and the
    // kill follows one frame later, when the pivot goes too.
    EXPECT_EQ(game::interactions::myHealth(*b.body), 1);
    frames(1);
    EXPECT_FALSE(wired(*b.head).axis.isValid()) << "the pivot goes one frame later";
    EXPECT_TRUE(has("track head1"));
    EXPECT_EQ(marks(b.head).myforce, -40);
    EXPECT_EQ(game::interactions::myHealth(*b.body), 0) << "the body is killed";
    // One frame of about 33 ms has passed, so 2150 more makes 2183, just short of 2200; the next
    // 100 carries the clock past it.
    advance(2150);
    EXPECT_FALSE(has("bobbleHeadJump head1"));
    advance(100);
    EXPECT_EQ(count("bobbleHeadJump head1"), 1);
}

TEST_F(BobbleHeadHitsTest, AHitterThatKnockedAHeadOffChangesNoOtherBobble) {
    auto first = bobble("1", 100), second = bobble("2", 200);
    const Obj box = bodied("box", 60, 100);
    collide(box, first.body, -30, 0);
    EXPECT_EQ(marks(first.head).hopDir, "left");
    // The box still carries axisRemoved from the first bobble, so this contact leaves the second
    // head attached and its body at 10 health.
    collide(box, second.body, 30, 0);
    frames(2);
    EXPECT_FALSE(game::interactions::hasDied(*second.head));
    EXPECT_FALSE(marks(second.head).axisRemoved);
    EXPECT_TRUE(game::interactions::isAttached(*second.head));
    EXPECT_TRUE(wired(*second.head).axis.isValid());
    EXPECT_EQ(game::interactions::myHealth(*second.body), 10);
    // A fresh hitter still can.
    collide(bodied("ball", 160, 100), second.body, 30, 0);
    EXPECT_TRUE(marks(second.head).axisRemoved);
}

} // namespace
