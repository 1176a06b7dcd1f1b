/*
 * Changes the physics world from inside a collision callback and checks the outcome a second
 * later. Every case gets its own scene: a ball falls on a floor, the case's handler runs once
 * inside the first "began", and its check runs after 30 more frames. Expectations inside a handler
 * cover what handles report at once, while those in a check cover what the world has become after
 * the deferred work. State passed from handler to check lives in the scene, because the handlers
 * capture nothing.
 */
#include <functional>
#include <limits>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// A ball, with a partner welded on top, dropped onto a floor; the case's
// handler changes the world from inside the first "began". The test build also
// runs under ASan and UBSan, which see any use of a destroyed body.
struct DropScene : Scene {
    // References are bound in declaration order, after the Scene base has brought up the engine
    // and started the world, which creating the objects and bodies relies on.
    DropScene() : floor(rect("floor", 100, 100, 200, 20)), ball(circle("ball", 100, 60, 10)), partner(rect("partner", 100, 40, 8, 8)) {
        ph::addBody(floor, ph::BodyType::Static);
        ph::addBody(ball, ph::BodyType::Dynamic, {ph::FixtureDef{.radius = 10}});
        // Filter {0, 0, 0} meets nothing, so the partner adds no collision events and the counts
        // below concern the ball and the floor alone.
        ph::addBody(partner, ph::BodyType::Dynamic, {fixture({0, 0, 0})});
        weld = ph::newJoint(ph::JointType::Weld, ball, partner, 100, 40);
        listen(floor);
        listenRuntime();
    }

    void onFirstContact(std::function<void(DropScene&)> handler) {
        // The listener holds this, so the scene must stay where it is while events can arrive. The
        // done flag lives in the lambda and persists between calls, so a later "began" does not
        // run the handler again.
        ball.addEventListener("collision", makeListener([this, handler, done = false](Event& e) mutable {
            // Recorded before the handler runs, because the handler may remove the ball and the
            // test's wait depends on this entry.
            deliveries.push_back({"ball", e});
            if (e.phase == "began" && !done) {
                done = true;
                handler(*this);
            }
            return false;
        }));
    }

    Rect& floor;
    Circle& ball;
    Rect& partner;
    ph::Joint weld;
    // Filled in by handlers that create something, and read back by the same case's check.
    DisplayObject* newcomer = nullptr;
    ph::Joint made;
    ph::Body madeBody;
    double ballYAtContact = 0;
};

struct Case {
    const char* what;
    std::function<void(DropScene&)> handler;
    std::function<void(DropScene&)> check;  // a second after the contact
};

// An empty phase counts every phase, so a result of 0 means the runtime heard nothing at all.
std::size_t runtimeCount(const DropScene& s, const std::string& phase) { return s.deliveredTo("runtime", phase).size(); }

const std::vector<Case>& cases() {
    // Handlers and checks receive the scene as an argument, so this one list can serve a fresh
    // scene per case.
    static const std::vector<Case> list = {
        {"the ball's object removed",
         [](DropScene& s) { s.ball.removeSelf(); },
         [](DropScene& s) {
             EXPECT_EQ(runtimeCount(s, ""), 0u) << "the runtime hears nothing of a removed object";
             EXPECT_FALSE(s.weld.isValid());
             EXPECT_TRUE(ph::bodyOf(s.partner).isValid());
         }},
        {"the floor's object removed",
         [](DropScene& s) { s.floor.removeSelf(); },
         [](DropScene& s) {
             EXPECT_EQ(runtimeCount(s, ""), 0u);
             // The ball's centre is near 80 at contact. One second of free fall adds about 5 m, or
             // 160 points, far past 150.
             EXPECT_GT(s.ball.y, 150) << "nothing under it any more";
         }},
        {"both objects removed",
         [](DropScene& s) {
             s.ball.removeSelf();
             s.floor.removeSelf();
         },
         [](DropScene& s) { EXPECT_EQ(runtimeCount(s, ""), 0u); }},
        {"the ball's body removed, its object kept",
         [](DropScene& s) {
             EXPECT_TRUE(ph::removeBody(s.ball));
             EXPECT_FALSE(ph::bodyOf(s.ball).isValid()) << "gone at once";
             EXPECT_TRUE(s.weld.isValid()) << "its joints go with it in the deferred phase";
         },
         [](DropScene& s) {
             EXPECT_EQ(runtimeCount(s, "began"), 1u);
             EXPECT_EQ(runtimeCount(s, "ended"), 1u) << "the removal ends the contact";
             EXPECT_FALSE(s.weld.isValid());
             EXPECT_LT(s.ball.y, 90) << "the object stays where its body left it";
         }},
        {"the ball made static",
         [](DropScene& s) {
             ph::bodyOf(s.ball).setBodyType(ph::BodyType::Static);
             // The type change waits for the deferred phase, but the getter already answers with
             // the new value, so code in the callback sees its own write.
             EXPECT_EQ(ph::bodyOf(s.ball).bodyType(), ph::BodyType::Static) << "reads the requested type";
         },
         [](DropScene& s) {
             EXPECT_EQ(runtimeCount(s, "ended"), 1u);
             EXPECT_EQ(runtimeCount(s, "began"), 1u) << "two static bodies make no contact";
         }},
        {"the ball deactivated",
         [](DropScene& s) {
             ph::bodyOf(s.ball).setBodyActive(false);
             EXPECT_FALSE(ph::bodyOf(s.ball).isBodyActive());
         },
         [](DropScene& s) { EXPECT_EQ(runtimeCount(s, "ended"), 1u); }},
        {"the weld removed",
         [](DropScene& s) {
             s.weld.removeSelf();
             EXPECT_FALSE(s.weld.isValid());
         },
         [](DropScene& s) { EXPECT_TRUE(ph::bodyOf(s.partner).isValid()); }},
        {"a body made",
         [](DropScene& s) {
             Rect& r = s.rect("newcomer", 300, 0, 20, 20);
             s.newcomer = &r;
             ph::Body b = ph::addBody(r, ph::BodyType::Dynamic);
             EXPECT_TRUE(b.isValid());
             // Set on a body still to be created, so the velocity has to be kept until then.
             // Falling from rest for a second gives only about 160 points, so the check's 300
             // cannot be reached without it.
             b.setLinearVelocity(0, 300);
         },
         [](DropScene& s) { EXPECT_GT(s.newcomer->y, 300) << "made in the deferred phase, with its velocity"; }},
        {"a body made, then its object sent to NaN before it exists",
         [](DropScene& s) {
             Rect& r = s.rect("newcomer", 300, 0, 20, 20);
             s.newcomer = &r;
             s.madeBody = ph::addBody(r, ph::BodyType::Dynamic);
             // The object is read when the body is created, not when addBody is called, so this
             // later write spoils a request that was already accepted.
             r.x = std::numeric_limits<double>::quiet_NaN();
         },
         [](DropScene& s) { EXPECT_FALSE(s.madeBody.isValid()) << "refused when its creation came"; }},
        {"a joint made and the floor taken away",
         [](DropScene& s) {
             Rect& r = s.rect("newcomer", 300, 0, 20, 20);
             s.newcomer = &r;
             s.ballYAtContact = s.ball.y;
             ph::addBody(r, ph::BodyType::Static);
             s.made = ph::newJoint(ph::JointType::Weld, r, s.ball, 300, 0);
             EXPECT_TRUE(s.made.isValid());
             ph::removeBody(s.floor);
         },
         [](DropScene& s) {
             EXPECT_TRUE(s.made.isValid());
             // With the floor gone and no weld, the ball would fall about 160 points in the
             // second, so a tolerance of 2 leaves no doubt about what holds it.
             EXPECT_NEAR(s.ball.y, s.ballYAtContact, 2) << "held up by the new weld";
         }},
    };
    return list;
}

TEST(PhysicsDeferred, ChangesMadeInsideACollisionEventAreSafeAndTakeEffectAfterIt) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        DropScene scene;
        scene.onFirstContact(c.handler);
        // Waits on the ball's own record, since in some cases the runtime is never told of the
        // contact.
        ASSERT_TRUE(scene.app.runUntil([&] { return !scene.deliveredTo("ball").empty(); }, 2000));
        scene.app.advanceFrames(30);
        c.check(scene);
    }
}

} // namespace
} // namespace physics_test
