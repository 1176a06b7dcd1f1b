// Link cuts on hand-built links carrying what the link wiring sets: the held
// object, its count of links, the joints at both ends and their rivets.
#include <gtest/gtest.h>

#include "engine/physics/Joint.h"
#include "interactions/HandlersFixture.h"
#include "level/MachineFields.h"
#include "leveldata/LevelObject.h"

namespace {

using testsupport::HandlersFixture;
using testsupport::Obj;
namespace physics = engine::physics;
using game::level::HeldFields;
using game::level::LinkFields;

LinkFields& wires(const Obj& link) { return link->data<LinkFields>(); }

struct LinkCutsTest : HandlersFixture {
    Obj anchor = bodied("anchor", 0, 0, physics::BodyType::Static);
    Obj segment = object("slash");

    // Builds a link at x 20 between the anchor at 0 and the child at 40. Its first joint sits at x
    // 10 on the anchor's side, its second at x 30 on the child's side. The child must already have
    // a body, because the second joint is made on it.
    Obj link(const std::string& name, const Obj& child) {
        Obj l = bodied(name, 20, 0);
        auto& r = l->data<game::leveldata::LevelObject>();
        r.play.canBreak = true;
        r.play.AmyPivot = bodied(name + "_rivetA", 10, 0);
        auto& w = wires(l);
        w.myChild = child;
        w.axis = physics::newJoint(physics::JointType::Pivot, *l, *anchor, 10, 0);
        w.axisB = physics::newJoint(physics::JointType::Pivot, *l, *child, 30, 0);
        auto& held = child->data<HeldFields>();
        // The count starts out empty, so the first link makes it 1 and the second 2. Cuts work
        // against this number to know when nothing holds the child any more.
        held.numOfLinks = held.numOfLinks.value_or(0) + 1;
        return l;
    }
    Obj hanging(const std::string& name, std::map<std::string, std::string> fields = {{"myEvent", "TrackVel"}}) {
        Obj o = bodied(name, 40, 0, physics::BodyType::Dynamic, std::move(fields));
        // Set by hand, as the link wiring would; the tests read this flag to see whether the
        // object has been let go.
        game::interactions::setAttached(*o, true);
        return o;
    }
    // Goes straight to the link code, with the slashing segment first and the link second, as the
    // handler expects them.
    void cut(const Obj& l) { evt->links().COL_CANBREAK(segment, l); }
};

TEST_F(LinkCutsTest, AnObjectOnTwoLinksFallsAfterTheSecondCut) {
    const Obj box = hanging("box");
    // Two calls to link on the same box bring its count to 2, so the first cut leaves one link
    // holding it.
    const Obj a = link("linkA", box), b = link("linkB", box);
    cut(a);
    frames(4);
    EXPECT_TRUE(game::interactions::isAttached(*box));
    EXPECT_FALSE(has("move box"));
    EXPECT_EQ(a->alpha, 0);
    // Both joints must be gone, not just the one to the child: a hidden link still pinned to the
    // anchor would go on acting in the world.
    EXPECT_FALSE(wires(a).axis.isValid());
    EXPECT_FALSE(wires(a).axisB.isValid());
    EXPECT_EQ(a->data<game::leveldata::LevelObject>().play.AmyPivot->alpha, 0);
    EXPECT_FALSE(physics::bodyOf(*a).isBodyActive());
    cut(b);
    // Checked with no frame in between: the release happens inside the last cut itself, unlike the
    // clean-up of the link.
    EXPECT_FALSE(game::interactions::isAttached(*box));
    EXPECT_TRUE(has("watch box") && has("move box"));
    advance(2300);
    EXPECT_TRUE(has("untrack box"));
    // A hidden link is not cut again.
    sounds.clear();
    // Sent through the installed handler instead of cut(), so the way a real contact takes is
    // covered too. The sounds are cleared first, because the earlier cuts made some.
    evt->seams().handlers.COL_CANBREAK(segment, a);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(LinkCutsTest, ABombOnTwoLinksIsLitByTheSecondCut) {
    // The empty field list replaces the default, so the bomb has no "TrackVel" and its fuse alone
    // decides what follows the release.
    const Obj bomb = hanging("grey_bomb", {});
    const Obj spark = object("spark");
    spark->isVisible = false;
    marks(bomb).spark = spark;
    const Obj a = link("linkA", bomb), b = link("linkB", bomb);
    cut(a);
    EXPECT_FALSE(spark->isVisible);
    cut(b);
    EXPECT_TRUE(spark->isVisible);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "bomb_fuse"), sounds.end());
    EXPECT_EQ(flags, (std::vector<std::string>{"bombActive"}));
    // Waits out the fuse. Two links were cut, yet the bomb goes off once, since just the last cut
    // lights it.
    advance(3350);
    EXPECT_EQ(count("setBomb grey_bomb"), 1);
}

TEST_F(LinkCutsTest, NoDamageGoesAFrameLaterButASpinnerKeepsIt) {
    const Obj plank = hanging("plank", {{"myReact", "noDamage"}, {"myEvent", "TrackVel"}});
    const Obj wheel = hanging("wheel", {{"myReact", "noDamage"}});
    wheel->data<game::leveldata::LevelObject>().play.isSpinner = true;
    // One link each, so a single cut frees the plank and, below, the wheel.
    cut(link("l1", plank));
    cut(link("l2", wheel));
    // Still protected in the frame of the cut, so the slash that freed the plank cannot also harm
    // it.
    EXPECT_EQ(game::interactions::myReact(*plank), "noDamage");
    frames(1);
    EXPECT_EQ(game::interactions::myReact(*plank), "");
    EXPECT_TRUE(game::interactions::isTracked(*plank));
    EXPECT_EQ(game::interactions::myReact(*wheel), "noDamage");
}

TEST_F(LinkCutsTest, OnlyAFullyDrawnLinkIsCut) {
    const Obj box = hanging("box");
    const Obj l = link("linkA", box);
    l->alpha = 0.5;
    cut(l);
    frames(3);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(marks(l).isBreaking);
    EXPECT_TRUE(wires(l).axis.isValid());
    // The count must stay at 1: lowering it for a refused cut would let the box fall while a link
    // still holds it.
    EXPECT_EQ(box->data<HeldFields>().numOfLinks, 1);
}

TEST_F(LinkCutsTest, ALinkWithoutAChildStillComesApart) {
    // Made without link(), so it has no child, no joints and no rivet, and the cut has to manage
    // with all of them absent.
    const Obj l = bodied("loose", 20, 0);
    l->data<game::leveldata::LevelObject>().play.canBreak = true;
    cut(l);
    frames(3);
    EXPECT_EQ(l->alpha, 0);
}

} // namespace
