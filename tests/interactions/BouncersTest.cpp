// Bouncers on hand-built bodies: one spring per 200 ms, and only moving
// bodies under watch.
#include <gtest/gtest.h>

#include "interactions/HandlersFixture.h"

namespace {

using testsupport::HandlersFixture;
using testsupport::Obj;
namespace physics = engine::physics;

struct BouncersTest : HandlersFixture {
    Obj bouncer = bodied("bam_bouncer", 0, 0, physics::BodyType::Static);
    void SetUp() override {
        HandlersFixture::SetUp();
        marks(bouncer).isBouncer = true;
    }
    // A spring is known by its sound, whichever bouncer_ variant was played.
    long springs() const {
        return std::count_if(sounds.begin(), sounds.end(), [](auto& s) { return s.rfind("bouncer_", 0) == 0; });
    }
};

TEST_F(BouncersTest, TwoHitsIn200msSpringOnceAndWatchBothMovingBodies) {
    const Obj box1 = bodied("box1", 0, -20), box2 = bodied("box2", 10, -20);
    const Obj ground = bodied("ground", 0, 20, physics::BodyType::Kinematic);
    collide(box1, bouncer, 0, 0);
    advance(100);
    // This comes 100 ms after the first hit, inside the 200 ms, so no second spring sounds, yet
    // box2 is still put under watch. The bouncer comes first here and second above: the handler
    // takes either order.
    collide(bouncer, box2);
    collide(bouncer, ground);
    EXPECT_EQ(springs(), 1);
    EXPECT_TRUE(has("move box1") && has("move box2"));
    EXPECT_TRUE(has("track box1") && has("track box2"));
    EXPECT_FALSE(has("move ground") || has("track ground")) << "it would never come to rest";
    EXPECT_TRUE(game::interactions::deathPending(*box2));
    EXPECT_FALSE(game::interactions::deathPending(*ground));
    advance(250);  // every contact's unlock has run
    collide(bouncer, box1);
    EXPECT_EQ(springs(), 2);
}

TEST_F(BouncersTest, EachThrowRenewsTheWatchOf2200ms) {
    const Obj box = bodied("box", 0, -20);
    collide(box, bouncer);
    advance(1500);
    collide(box, bouncer);  // the first watch is cancelled, a new one begins
    // By the next check 3000 ms have passed: the first watch would have ended at 2200, while the
    // second, begun at 1500, runs to 3700. The 800 ms that follow reach 3800, and a single untrack
    // shows that the first never fired.
    advance(1500);
    EXPECT_FALSE(has("untrack box"));
    advance(800);
    EXPECT_EQ(count("untrack box"), 1);
    EXPECT_FALSE(game::interactions::deathPending(*box));
}

} // namespace
