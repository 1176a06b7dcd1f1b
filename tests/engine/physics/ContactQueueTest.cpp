/*
 * Pins down how contacts become "collision" events: how often they arrive, in what order, and with
 * which velocities. Each test places bodies so that a contact is certain, steps the app, and then
 * inspects the recorded deliveries or what its own listener captured. The events carry the two
 * bodies in an order the tests do not assume, so they read it from the event before comparing
 * anything.
 */
#include <map>
#include <utility>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsContacts : public PhysicsTest {
protected:
    // Squares of side 2h centred on (cx, cy), as polygon fixtures.
    static ph::FixtureDef square(double cx, double cy, double h) {
        ph::FixtureDef f;
        // Sensors report contacts without a collision response, so the slider crosses the bar at
        // constant speed.
        f.isSensor = true;
        f.shape = {cx - h, cy - h, cx + h, cy - h, cx + h, cy + h, cx - h, cy + h};
        return f;
    }
};

TEST_F(PhysicsContacts, BeganAndEndedArriveOncePerFixturePair) {
    ph::setGravity(0, 0);
    // A static bar of two halves; a two-part dynamic sensor slides across both.
    Rect& bar = rect("bar", 0, 0, 80, 20);
    Rect& slider = rect("slider", -150, 0, 20, 20);
    ph::addBody(bar, ph::BodyType::Static, {square(-20, 0, 10), square(20, 0, 10)});
    // The slider's parts lie one above the other and each is as tall as half the bar, so both
    // parts cross both halves: 2 x 2 = 4 fixture pairs.
    ph::Body moving = ph::addBody(slider, ph::BodyType::Dynamic, {square(0, -5, 5), square(0, 5, 5)});
    // 300 points a second is 10 points a frame here. A part overlaps one half while the slider's x
    // is between -35 and -5, about three frames, so no pair is stepped over.
    moving.setLinearVelocity(300, 0);
    listen(bar);
    app.advanceFrames(40);  // from x -150 to +250

    std::map<std::pair<int, int>, std::vector<std::string>> phases;
    // The bar is the listener, so selfElement numbers its halves and otherElement the slider's
    // parts.
    for (const Delivery& d : deliveredTo("bar")) phases[{d.event.selfElement, d.event.otherElement}].push_back(d.event.phase);
    const std::vector<std::string> once{"began", "ended"};
    for (int barPart : {1, 2})
        for (int sliderPart : {1, 2}) {
            const std::pair<int, int> pair{barPart, sliderPart};
            EXPECT_EQ(phases[pair], once) << barPart << "/" << sliderPart;
        }
    // Looking up a missing pair above inserts it empty and fails there, so this size check is what
    // catches unexpected extra pairs.
    EXPECT_EQ(phases.size(), 4u);
}

TEST_F(PhysicsContacts, EachContactGoesToTheFirstBodyTheSecondBodyThenTheRuntime) {
    Rect& floor = rect("floor", 100, 100, 200, 20);
    Circle& ball = circle("ball", 100, 70, 10);
    ph::addBody(floor, ph::BodyType::Static);
    ph::addBody(ball, ph::BodyType::Dynamic, {ph::FixtureDef{.radius = 10}});
    listen(floor);
    listen(ball);
    listenRuntime();
    // The wait ends once anything has been delivered, so the count of 3 below also shows that all
    // three deliveries come together.
    ASSERT_TRUE(app.runUntil([&] { return !deliveries.empty(); }, 2000));

    ASSERT_EQ(deliveries.size(), 3u);
    const Event& first = deliveries[0].event;
    const Event& second = deliveries[1].event;
    const Event& runtime = deliveries[2].event;
    EXPECT_EQ(deliveries[0].to, first.object1->name);
    EXPECT_EQ(deliveries[1].to, first.object2->name);
    EXPECT_EQ(deliveries[2].to, "runtime");
    for (const Event* e : {&first, &second, &runtime}) {
        EXPECT_EQ(e->name, "collision");
        EXPECT_EQ(e->phase, "began");
        EXPECT_TRUE(e->object1.same(first.object1));
        EXPECT_TRUE(e->object2.same(first.object2));
        EXPECT_EQ(e->element1, 1);
        EXPECT_EQ(e->element2, 1);
    }
    EXPECT_TRUE(first.target.same(first.object1));
    EXPECT_TRUE(first.other.same(first.object2));
    EXPECT_TRUE(second.target.same(first.object2));
    EXPECT_TRUE(second.other.same(first.object1));
    // The runtime is told about the contact as a bystander, so its event has no live target.
    EXPECT_FALSE(runtime.target.alive());
}

TEST_F(PhysicsContacts, VelocitiesAreTakenBeforeTheSolveBouncesTheBody) {
    Rect& floor = rect("floor", 100, 100, 200, 20);
    Circle& ball = circle("ball", 100, 40, 10);
    ph::addBody(floor, ph::BodyType::Static, {ph::FixtureDef{.bounce = 1}});
    ph::Body body = ph::addBody(ball, ph::BodyType::Dynamic, {ph::FixtureDef{.bounce = 1, .radius = 10}});
    Point atImpact, afterStep;
    floor.addEventListener("collision", makeListener([&](Event& e) {
        if (e.phase != "began") return false;
        // The ball may be either object of the event, so its velocity is picked by identity. It
        // falls 40 points, or 1.25 m, and lands at about 5 m/s, which is 160 points a second.
        atImpact = e.object1.same(ball.ref()) ? e.velocity1 : e.velocity2;
        // Read from the body, not the event, this is the velocity after the bounce, so the
        // callback sees both sides of the solve.
        afterStep = body.getLinearVelocity();
        return true;
    }));
    ASSERT_TRUE(app.runUntil([&] { return atImpact.y != 0; }, 2000));
    EXPECT_GT(atImpact.y, 50) << "still falling inside the callback";
    EXPECT_LT(afterStep.y, 0) << "the solve has already bounced it";
}

TEST_F(PhysicsContacts, APausedWorldMakesNoContacts) {
    Rect& floor = rect("floor", 100, 100, 200, 20);
    // The ball reaches down to y 105 and the floor starts at 90, so they overlap from the outset
    // and only the pause can hold the contact back.
    Circle& ball = circle("ball", 100, 95, 10);
    ph::addBody(floor, ph::BodyType::Static);
    ph::addBody(ball, ph::BodyType::Dynamic);
    listenRuntime();
    ph::pause();
    app.advanceFrames(5);
    EXPECT_TRUE(deliveries.empty());
    ph::start();
    app.advanceFrames(1);
    EXPECT_FALSE(deliveries.empty());
}

} // namespace
} // namespace physics_test
