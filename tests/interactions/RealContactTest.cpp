// The dispatcher on a contact of the real physics world: the speeds come from
// the contact (before the solve), and a death inside it changes the body only
// after the step.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "interactions/EventsFixture.h"
#include "level/MachineFields.h"

namespace {

using testsupport::EventsFixture;
using testsupport::Obj;
namespace physics = engine::physics;

struct RealContactTest : EventsFixture {
    Obj ground = object("ground");
    void SetUp() override {
        EventsFixture::SetUp();
        physics::start();
        physics::setGravity(0, 9.8);
        ground->x = 0, ground->y = 300;
        physics::addBody(*ground, physics::BodyType::Static);
        fresh.app.engine().runtime().addEventListener("collision", evt->onCollision());
    }
    void TearDown() override { fresh.app.engine().runtime().removeEventListener("collision", evt->onCollision()); }
};

TEST_F(RealContactTest, AFallingCreatureIsHurtByItsSpeedAndDiesAfterTheStep) {
    auto blob = object("blob", {{"myHealth", "30"}, {"myValue", "10"}});
    blob->x = 0, blob->y = 200;
    auto body = physics::addBody(*blob, physics::BodyType::Dynamic);
    body.setLinearVelocity(0, 400);
    ASSERT_TRUE(fresh.app.runUntil([&] { return game::interactions::myHealth(*blob) != 30.0; }, 2000));
    EXPECT_EQ(game::interactions::myHealth(*blob), 0) << "400 points per second is far more than 30 health";
    frames(3);
    EXPECT_EQ(blob->alpha, 0);
    EXPECT_EQ(physics::bodyOf(*blob).bodyType(), physics::BodyType::Kinematic);
    EXPECT_FALSE(physics::bodyOf(*blob).isBodyActive());
}

// A creature hanging on a chain is knocked dead by a flying box: the death
// happens inside the contact, and the chain ends static and let go of it
// once the step is over.
TEST_F(RealContactTest, AKilledCreaturesLinkEndsDetachedAndStatic) {
    auto post = object("post");
    post->x = 200, post->y = 20;
    physics::addBody(*post, physics::BodyType::Static);
    auto chain = object("link");
    chain->x = 200, chain->y = 50;
    physics::addBody(*chain, physics::BodyType::Dynamic);
    auto blob = object("blob", {{"myHealth", "30"}, {"myValue", "10"}});
    blob->x = 200, blob->y = 85;
    physics::addBody(*blob, physics::BodyType::Dynamic);
    auto& lf = chain->data<game::level::LinkFields>();
    lf.axis = physics::newJoint(physics::JointType::Pivot, *chain, *post, 200, 30);
    lf.axisB = physics::newJoint(physics::JointType::Pivot, *chain, *blob, 200, 70);
    lf.myChild = blob;
    blob->data<game::level::HeldFields>().attachedLinkList.push_back({chain, lf.axisB});
    auto box = object("box");
    box->x = 100, box->y = 85;
    physics::addBody(*box, physics::BodyType::Dynamic).setLinearVelocity(500, 0);
    ASSERT_TRUE(fresh.app.runUntil([&] { return game::interactions::myHealth(*blob) != 30.0; }, 2000));
    EXPECT_EQ(game::interactions::myHealth(*blob), 0);
    frames(1);
    EXPECT_FALSE(lf.axisB.isValid()) << "the chain holds the dead creature no more";
    EXPECT_EQ(physics::bodyOf(*chain).bodyType(), physics::BodyType::Static);
    EXPECT_EQ(chain->alpha, 0);
    EXPECT_TRUE(blob->data<game::level::HeldFields>().attachedLinkList.empty());
    const double chainX = chain->x, chainY = chain->y;
    frames(10);
    EXPECT_EQ(chain->x, chainX) << "a static chain stays where it was";
    EXPECT_EQ(chain->y, chainY);
}

} // namespace
