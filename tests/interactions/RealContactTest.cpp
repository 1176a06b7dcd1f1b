// The dispatcher on a contact of the real physics world: the speeds come from
// the contact (before the solve), and a death inside it changes the body only
// after the step.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "interactions/EventsFixture.h"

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

} // namespace
