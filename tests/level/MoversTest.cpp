// Movers on fixture levels: the path modes as the points an object reaches
// and the waits at the ends, several movers at once, the first leg's wait,
// the arrival tolerance, and the records that are not wired.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "level/LevelMarks.h"
#include "level/LevelRunner.h"
#include "level/MachineFields.h"
#include "level/MachineRecords.h"
#include "level/Movers.h"

namespace {

using engine::ObjRef;
using game::level::MoverFields;
using leveltest::crate;
using leveltest::moverOf;
using leveltest::uuidNo;

// What one travelling object did: the point of each arrival, and the time it
// waited there before its next leg (or -1 when it never left).
struct Trip {
    // Path points are numbered from 1, where point 1 is the first pair in the path.
    std::vector<int> points;
    // Entry i is the wait after points[i]. The last arrival may have no entry yet, so this list
    // can be one shorter than points.
    std::vector<double> waits;
    double firstLegAt = -1;
};

// Rebuilds each object's trip from outside by watching whether the state holds a mover check for
// it. A check that ends is an arrival and one that begins again is a departure. It looks once a
// frame, so times are only exact to about a frame.
class Travel {
public:
    // trips_ is sized from the member objs_, not from the moved-from argument, so objs_ must stay
    // declared before trips_.
    Travel(leveltest::LevelRunner& run, std::vector<ObjRef<>> objs) : run_(run), objs_(std::move(objs)), trips_(objs_.size()) {
        target_.resize(objs_.size());
        arrivedAt_.resize(objs_.size(), -1);
    }
    // Runs frame by frame until the level time reaches untilMs.
    std::vector<Trip> until(double untilMs) {
        while (run_.levelTime() < untilMs) {
            run_.app.advanceFrames(1);
            for (std::size_t i = 0; i < objs_.size(); ++i) observe(i);
        }
        return trips_;
    }

private:
    void observe(std::size_t i) {
        auto& s = run_.runtime()->state();
        // A destroyed object counts as not travelling, and testing the reference first keeps the
        // state from being asked about it.
        const bool travelling = objs_[i] && s.hasMoverCheck(objs_[i].get());
        Trip& t = trips_[i];
        if (travelling) {
            // A time of zero or more means the object was standing at a point until this frame. It
            // is set back to -1 below, so that each stop gives one wait.
            if (arrivedAt_[i] >= 0) t.waits.push_back(run_.levelTime() - arrivedAt_[i]);
            if (t.firstLegAt < 0) t.firstLegAt = run_.levelTime();
            arrivedAt_[i] = -1;
            // Refreshed on every travelling frame, because the number must already be known when
            // the check is seen to end.
            target_[i] = objs_[i]->data<MoverFields>().currentNum.value_or(0);
        } else if (target_[i]) {
            t.points.push_back(target_[i]);
            // Zero marks "no leg under way", which is free to use as points start at 1. Without
            // it, each idle frame would add the same arrival again.
            target_[i] = 0;
            arrivedAt_[i] = run_.levelTime();
        }
    }
    leveltest::LevelRunner& run_;
    std::vector<ObjRef<>> objs_;
    std::vector<Trip> trips_;
    std::vector<int> target_;
    std::vector<double> arrivedAt_;
};

constexpr double kFrame = 1000.0 / 30;

TEST(Movers, ThePathModesVisitTheirPointsAndWaitAtTheEnds) {
    const struct {
        const char* what;
        std::string path, mode;
        // Waits in seconds at the first and last point. Bounce uses both: with "1" and "2" it
        // stops 1100 ms at point 1 and 2200 at the far end. Loop uses only the first, so it leaves
        // the last point at once.
        const char *waitFirst, *waitLast;
        double untilMs;
        std::vector<int> points;
        // The wait after each arrival, ms of play (pausable, so 1.1 times the record's).
        std::vector<double> waits;
    } cases[] = {
        {"one way, three points", "100,100~200,100~300,100", "f", "1", "2", 9000, {2, 3}, {0}},
        {"bounce, three points", "100,100~200,100~300,100", "bounce", "1", "2", 14500,
         {2, 3, 2, 1, 2, 3}, {0, 2200, 0, 1100, 0}},
        {"loop, four points", "100,100~200,100~200,200~100,200", "loop", "1", "2", 14000,
         {2, 3, 4, 1, 2, 3, 4}, {0, 0, 0, 1100, 0, 0}},
        {"loop, two points shuttles", "100,100~300,100", "loop", "1", "2", 12000, {2, 1, 2, 1}, {0, 1100, 0}},
        {"bounce, two points", "100,100~300,100", "bounce", "1", "2", 12000, {2, 1, 2}, {2200, 1100}},
    };
    for (const auto& c : cases) {
        leveltest::LevelRunner run;
        run.startPlayable("ep_1_lvl_2", {crate(1, 400, 50),
                                         moverOf(30, uuidNo(1), c.path, {{"MotorReverse", c.mode}, {"s_motorSpeed", "200"},
                                                                         {"s_maxMotorForce", c.waitFirst},
                                                                         {"s_maxMotorTorque", c.waitLast}})});
        // Late enough for the mover to be wired and early enough to see the first leg begin, at
        // about 133 + 3850 = 3983 ms.
        run.advanceToLevelTime(300);
        auto m = run.runtime()->findObjectByUuid(uuidNo(1));
        const Trip trip = Travel(run, {m}).until(c.untilMs)[0];
        ASSERT_GE(trip.points.size(), c.points.size()) << c.what;
        // Only the expected opening is compared, since a bouncing or looping object may fit in
        // more arrivals before the time runs out.
        EXPECT_EQ(std::vector<int>(trip.points.begin(), trip.points.begin() + static_cast<long>(c.points.size())),
                  c.points)
            << c.what;
        // Asserted because the loop below indexes waits up to the expected length.
        ASSERT_GE(trip.waits.size(), c.waits.size()) << c.what;
        for (std::size_t i = 0; i < c.waits.size(); ++i)
            EXPECT_NEAR(trip.waits[i], c.waits[i], 2 * kFrame) << c.what << " wait " << i;
        // The first leg leaves 3850 ms of play after the wiring, about 133 ms into the level.
        EXPECT_NEAR(trip.firstLegAt, 133 + 3850, 3 * kFrame) << c.what;
    }
}

TEST(Movers, AOneWayObjectStaysAtItsLastPoint) {
    leveltest::LevelRunner run;
    // With no MotorReverse in the record the path is travelled one way.
    run.startPlayable("ep_1_lvl_2", {crate(1, 400, 50), moverOf(30, uuidNo(1), "100,100~200,100~300,100",
                                                                {{"s_motorSpeed", "200"}})});
    run.advanceToLevelTime(9000);
    auto m = run.runtime()->findObjectByUuid(uuidNo(1));
    const double x = m->x, y = m->y;
    run.advanceToLevelTime(12000);
    EXPECT_EQ(m->x, x);
    EXPECT_EQ(m->y, y);
    // The expected position is 296, and the tolerance of 8 allows for stopping a little before or
    // past the point.
    EXPECT_NEAR(x, 300 - 16 + 12, 8);
    // The crate's record asks for a dynamic body, so the kinematic type comes from the mover.
    EXPECT_EQ(engine::physics::bodyOf(*m).bodyType(), engine::physics::BodyType::Kinematic);
}

TEST(Movers, TwoMoversAtOnceBothKeepTheirPaths) {
    leveltest::LevelRunner run;
    run.startPlayable("ep_1_lvl_2",
                      {crate(1, 400, 50), crate(2, 400, 250),
                       moverOf(30, uuidNo(1), "100,100~300,100", {{"s_motorSpeed", "200"}, {"MotorReverse", "bounce"}}),
                       moverOf(31, uuidNo(2), "100,250~200,250~200,150", {{"s_motorSpeed", "150"}})});
    run.advanceToLevelTime(300);
    auto a = run.runtime()->findObjectByUuid(uuidNo(1)), b = run.runtime()->findObjectByUuid(uuidNo(2));
    const auto trips = Travel(run, {a, b}).until(10000);
    ASSERT_GE(trips[0].points.size(), 3u);
    EXPECT_EQ(std::vector<int>(trips[0].points.begin(), trips[0].points.begin() + 3), (std::vector<int>{2, 1, 2}));
    // The one-way trip is compared whole, since it must end at point 3, while the bouncing one
    // goes on and only its first three arrivals are checked.
    EXPECT_EQ(trips[1].points, (std::vector<int>{2, 3}));
    EXPECT_NEAR(b->x, 200 - 16 + 12, 8);
    EXPECT_NEAR(b->y, 150 - 16 + 12, 8);
}

TEST(Movers, AMoverThatCannotTravelIsNotWired) {
    const struct {
        const char* what;
        std::string path, speed;
        int target;
    } cases[] = {{"no speed", "100,100~300,100", "f", 1},
                 {"speed 0", "100,100~300,100", "0", 1},
                 {"one point", "100,100", "100", 1},
                 {"no object", "100,100~300,100", "100", 9}};
    for (const auto& c : cases) {
        // Created before the level starts so that it catches the message logged while the movers
        // are wired.
        engine::LogCapture log;
        leveltest::LevelRunner run;
        run.startPlayable("ep_1_lvl_2",
                          {crate(1, 400, 50), moverOf(30, uuidNo(c.target), c.path, {{"s_motorSpeed", c.speed}})});
        // 6000 ms is well past the 3983 or so at which a wired mover would first leave, so an
        // object without a mover check by then was never set going.
        run.advanceToLevelTime(6000);
        auto m = run.runtime()->findObjectByUuid(uuidNo(1));
        EXPECT_FALSE(m->data<game::level::RunMarks>().isNowMover) << c.what;
        EXPECT_EQ(run.runtime()->state().moverCheckCount(), 0u) << c.what;
        EXPECT_TRUE(log.contains("not wired")) << c.what;
    }
}

TEST(Movers, ALegThatWouldStartWhileTheLevelIsNotRunningLeavesTheObjectAtRest) {
    leveltest::LevelRunner run;
    run.startPlayable("ep_1_lvl_2", {crate(1, 400, 50), moverOf(30, uuidNo(1), "100,100~300,100", {{"s_motorSpeed", "200"}})});
    run.advanceToLevelTime(3000);
    // Cleared at 3000 ms, before the first leg is due. By 4500 that moment has passed, so the leg
    // was dropped and not merely late.
    run.runtime()->state().levelRunning = false;
    run.advanceToLevelTime(4500);
    auto m = run.runtime()->findObjectByUuid(uuidNo(1));
    EXPECT_EQ(run.runtime()->state().moverCheckCount(), 0u);
    EXPECT_EQ(engine::physics::bodyOf(*m).getLinearVelocity().x, 0);
}

TEST(Movers, EventMoverOffStopsEveryTravellingObject) {
    leveltest::LevelRunner run;
    // The slow speed and long paths keep both objects on their first leg at 4500 ms, when the
    // checks are counted.
    run.startPlayable("ep_1_lvl_2", {crate(1, 400, 50), crate(2, 400, 250),
                                     moverOf(30, uuidNo(1), "100,100~400,100", {{"s_motorSpeed", "50"}}),
                                     moverOf(31, uuidNo(2), "100,250~400,250", {{"s_motorSpeed", "50"}})});
    run.advanceToLevelTime(4500);
    ASSERT_EQ(run.runtime()->state().moverCheckCount(), 2u);
    // Stopping one object leaves the other's check in place, so the count goes from 2 to 1 before
    // EventMover(false) clears what is left.
    run.runtime()->state().stopMoverCheck(run.runtime()->findObjectByUuid(uuidNo(1)).get());
    EXPECT_EQ(run.runtime()->state().moverCheckCount(), 1u);
    run.runtime()->state().EventMover(false);
    EXPECT_EQ(run.runtime()->state().moverCheckCount(), 0u);
}

} // namespace
