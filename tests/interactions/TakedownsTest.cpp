// What lets go of a hit or dying object, on hand-built objects carrying the
// fields the level's wiring leaves: gear joints, the links hanging on it, the
// mover carrying it, and the link a kill zone's victim hangs from.
#include <gtest/gtest.h>

#include "engine/physics/Joint.h"
#include "interactions/HandlersFixture.h"
#include "level/MachineFields.h"
#include "leveldata/LevelObject.h"

namespace {

using testsupport::HandlersFixture;
using testsupport::Obj;
namespace physics = engine::physics;
using game::interactions::Kill;
using game::level::HeldFields;
using game::level::LinkFields;
using game::level::MoverFields;

// Builds the joints and links by hand, so each test can look at the same handles the takedown code
// works on. The static anchor gives every hanging link a fixed end.
struct TakedownsTest : HandlersFixture {
    Obj anchor = bodied("anchor", 0, 0, physics::BodyType::Static);

    // Pivots the two bodies halfway between their centres: a gear at (50, 40) and a wheel at (50,
    // 50) are joined at (50, 45).
    physics::Joint pin(const Obj& a, const Obj& b) {
        return physics::newJoint(physics::JointType::Pivot, *a, *b, (a->x + b->x) / 2, (a->y + b->y) / 2);
    }
    // A link from the anchor to obj, with rivets at both ends, entered on obj
    // as the link wiring does.
    Obj hangOn(const Obj& obj, const std::string& name) {
        // For a box at (100, 100) the link sits at (100, 60), with its rivets at y 50 and y 70.
        Obj link = bodied(name, obj->x, obj->y - 40);
        auto& play = link->data<game::leveldata::LevelObject>().play;
        play.Apivot = play.AmyPivot = bodied(name + "_A", link->x, link->y - 10);
        play.Bpivot = play.BmyPivot = bodied(name + "_B", link->x, link->y + 10);
        auto& lf = link->data<LinkFields>();
        // The two joints are kept apart because a takedown may cut only the one to the object and
        // leave the one to the anchor.
        lf.axis = pin(link, anchor);
        lf.axisB = pin(link, obj);
        lf.myChild = obj;
        auto& held = obj->data<HeldFields>();
        // The list holds the same joint as axisB, so destroying it shows through either handle.
        // The first link also fills myLinkA and the next one myLinkB; a third would replace the
        // second there.
        held.attachedLinkList.push_back({link, lf.axisB});
        (held.myLinkA ? held.myLinkB : held.myLinkA) = link;
        return link;
    }
};

// The wheel takes a hit of 0 and has no numeric health, so the release of its gear joints cannot
// depend on damage or death.
TEST_F(TakedownsTest, AnyHitReleasesTheGearJointsEvenWithoutDamage) {
    const Obj wheel = bodied("wheel", 50, 50, physics::BodyType::Dynamic, {{"myHealth", "f"}});
    const Obj gear = bodied("gear", 50, 40);
    auto& held = wheel->data<HeldFields>();
    held.myGearC = pin(gear, wheel);
    held.myGearD = pin(anchor, wheel);
    // A separate copy of the handle shows that the joint itself is destroyed, not merely that the
    // wheel's field was emptied.
    const physics::Joint gearAxis = held.myGearC;
    evt->setHealth(wheel, {}, 0.0);
    frames(1);
    EXPECT_FALSE(gearAxis.isValid()) << "the gear's own handle sees the joint go";
    EXPECT_FALSE(held.myGearC.isValid());
    EXPECT_FALSE(held.myGearD.isValid());
    EXPECT_TRUE(evt->scoreBoard().interAct());
}

// The first hit of 60 leaves 40 of the 100 health and the links stay. The second takes more than
// is left, and only then are the links hidden, made static and cut from the box.
TEST_F(TakedownsTest, ADeathLetsTheHangingLinksGoAndOnlyADeath) {
    const Obj box = bodied("box", 100, 100, physics::BodyType::Dynamic, {{"myHealth", "100"}, {"myValue", "50"}});
    const Obj l1 = hangOn(box, "l1"), l2 = hangOn(box, "l2");
    evt->setHealth(box, {}, 60.0);
    frames(1);
    EXPECT_EQ(box->data<HeldFields>().attachedLinkList.size(), 2u) << "a hit it survives leaves its links";
    EXPECT_EQ(l1->alpha, 1);
    evt->setHealth(box, {}, 60.0);
    frames(1);
    EXPECT_TRUE(box->data<HeldFields>().attachedLinkList.empty());
    for (const Obj& l : {l1, l2}) {
        SCOPED_TRACE(l->name);
        const auto& play = l->data<game::leveldata::LevelObject>().play;
        EXPECT_EQ(l->alpha, 0);
        EXPECT_EQ(play.Apivot->alpha, 0);
        EXPECT_EQ(play.Bpivot->alpha, 0);
        EXPECT_EQ(physics::bodyOf(*l).bodyType(), physics::BodyType::Static);
        EXPECT_FALSE(l->data<LinkFields>().axisB.isValid()) << "the joint to the dead box";
        EXPECT_TRUE(l->data<LinkFields>().axis.isValid()) << "the link's own anchor stays";
    }
}

// The creature's death ends both its own movement timer and that of the object carrying it, yet
// the carrier itself is only detached, not removed.
TEST_F(TakedownsTest, AnOnDeadCreatureStopsItsOwnMoverOnly) {
    const Obj flyer = bodied("flyer_yellow_1", 100, 100, physics::BodyType::Dynamic,
                             {{"myMode", "onDead"}, {"myHealth", "10"}});
    const Obj carrier = object("mover");
    auto& mf = flyer->data<MoverFields>();
    mf.myMover = carrier;
    bool carrierLeg = false, ownLeg = false;
    carrier->data<MoverFields>().timer = game::tnt()->newTimer(3000, [&](game::TimerEvent&) { carrierLeg = true; });
    mf.timer = game::tnt()->newTimer(3000, [&](game::TimerEvent&) { ownLeg = true; });
    physics::bodyOf(*flyer).setLinearVelocity(60, 0);
    evt->setHealth(flyer, {}, Kill{});
    frames(1);
    EXPECT_EQ(flags, (std::vector<std::string>{"stopMover flyer_yellow_1"}));
    EXPECT_FALSE(mf.myMover);
    EXPECT_FALSE(carrier->isRemoved()) << "the carrier stays for the replay's wiring";
    EXPECT_TRUE(has("spawnGhost flyer_yellow_1"));
    // Both timers were due at 3000 ms, so by now either would have fired had it not been stopped.
    advance(3500);
    EXPECT_FALSE(carrierLeg);
    EXPECT_FALSE(ownLeg);
}

// The crate is given neither health nor a mode, so the kill zone hides it without a normal death.
// Its link is brought down more thoroughly than in a death: both joints go, the one to the anchor
// included.
TEST_F(TakedownsTest, AKillZoneBringsDownTheLinkOfWhatItCannotKill) {
    const Obj crate = bodied("crate", 100, 100);
    const Obj link = hangOn(crate, "chain");
    // Tracking is switched on first, since otherwise the untracking checked below would prove
    // nothing.
    game::interactions::setTracked(*link, true);
    evt->damage().killObject(crate);
    frames(1);
    EXPECT_EQ(crate->alpha, 0);
    EXPECT_EQ(link->alpha, 0);
    // The handle is kept because the body is read again a frame later.
    const auto body = physics::bodyOf(*link);
    EXPECT_TRUE(body.isSensor());
    EXPECT_EQ(body.bodyType(), physics::BodyType::Static);
    EXPECT_TRUE(has("untrack chain"));
    EXPECT_FALSE(game::interactions::isTracked(*link));
    EXPECT_FALSE(link->data<LinkFields>().axis.isValid());
    EXPECT_FALSE(link->data<LinkFields>().axisB.isValid());
    const auto& play = link->data<game::leveldata::LevelObject>().play;
    for (const Obj& rivet : {play.Apivot, play.Bpivot}) {
        EXPECT_EQ(rivet->alpha, 0);
        EXPECT_EQ(physics::bodyOf(*rivet).bodyType(), physics::BodyType::Kinematic) << "it stays where it was";
    }
    // The link's body is switched off a frame after the rest, so this check has to wait for it.
    frames(1);
    EXPECT_FALSE(body.isBodyActive());
}

// An empty link with an invalid joint, an unset myLinkA and a mover with no carrier must all be
// passed over. The list is still emptied, and no event is logged.
TEST_F(TakedownsTest, MissingPartsAreSkipped) {
    const Obj box = bodied("box", 100, 100, physics::BodyType::Dynamic, {{"myHealth", "10"}});
    auto& held = box->data<HeldFields>();
    held.attachedLinkList.push_back({Obj{}, physics::Joint{}});
    held.myLinkA = {};
    (void)box->data<MoverFields>();  // fields without a carrier or a path
    evt->setHealth(box, {}, Kill{});
    // A second kill on the box that is already dying has to be harmless too.
    evt->damage().killObject(box);
    frames(3);
    EXPECT_TRUE(held.attachedLinkList.empty());
    EXPECT_TRUE(flags.empty());
}

} // namespace
