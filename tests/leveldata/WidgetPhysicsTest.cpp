// Widgets in the physics world: walls stop what falls on them, turned walls
// too, and a kill wall hands what it touches to the dispatcher's killObject.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "shell/ScreenServices.h"
#include "LevelTestSupport.h"

namespace {

using leveltest::line;
using leveltest::lines;
namespace physics = engine::physics;

struct RecordingEvents : engine::Module, game::LevelEvents {
    static constexpr const char* kName = "levelEvents";
    static inline std::vector<std::string>* kills = nullptr;
    engine::ListenerHandle onCollision() override { return {}; }
    void nilEVT() override {}
    bool killObject(engine::Event& e) override {
        if (kills && e.phase == "began") kills->push_back(e.target->name + " kills " + e.other->name);
        return false;
    }
};

std::string wall(const char* name, const char* y, const char* rotation = "0") {
    return line({{"name", name}, {"objType", "widget"}, {"x", "240"}, {"y", y}, {"rotation", rotation},
                 {"layer", "6"}});
}

class WidgetPhysics : public ::testing::Test {
protected:
    // A 20-point box with a dynamic body, dropped at (x, 200).
    engine::ObjRef<engine::Rect> dropBox(double x = 240) {
        auto box = engine::display::newRect(x - 10, 190, 20, 20, level.g().ground_dis);
        box->name = "box";
        physics::FixtureDef f;
        f.friction = 0.3;
        EXPECT_TRUE(physics::addBody(*box, physics::BodyType::Dynamic, {f}).isValid());
        return box;
    }
    void settle(const char* wallLine) {
        level.load(lines({wallLine}));
        level.app.advanceFrames(1);  // the wall lands in its layer
    }

    leveltest::LevelFixture level;
};

TEST_F(WidgetPhysics, ABoxComesToRestOnABlocker) {
    settle(wall("horizontalBlocker", "300").c_str());
    auto box = dropBox();
    level.app.advanceFrames(90);
    EXPECT_NEAR(box->y, 300 - 4 - 10, 0.5);
    EXPECT_NEAR(physics::bodyOf(*box).getLinearVelocity().y, 0, 1);
}

TEST_F(WidgetPhysics, ABoxComesToRestOnATurnedWall) {
    settle(wall("horizontalBlocker", "300", "20").c_str());
    auto box = dropBox(260);
    level.app.advanceFrames(120);
    // Resting on the slope: turned with it, its centre above the wall's surface at its x.
    const double slope = std::tan(20 * M_PI / 180);
    const double surface = 300 + (box->x - 240) * slope - 4 / std::cos(20 * M_PI / 180);
    EXPECT_LT(box->y, surface);
    EXPECT_GT(box->y, surface - 20);
    EXPECT_NEAR(std::fmod(box->rotation + 360, 90), 20, 1);
    EXPECT_NEAR(physics::bodyOf(*box).getLinearVelocity().y, 0, 1);
}

TEST_F(WidgetPhysics, AKillBarStopsWhatItHandsToKillObject) {
    std::vector<std::string> kills;
    RecordingEvents::kills = &kills;
    game::screenServices().levelEvents = game::provide<game::LevelEvents, RecordingEvents>();
    settle(wall("horizontalKill", "300").c_str());
    auto box = dropBox();
    level.app.advanceFrames(90);
    RecordingEvents::kills = nullptr;
    ASSERT_FALSE(kills.empty());
    EXPECT_EQ(kills[0], "widgetKiller kills box");
    EXPECT_NEAR(box->y, 300 - 4 - 10, 0.5);  // no sensor: it stops what it kills
}

TEST_F(WidgetPhysics, WithoutADispatcherAKillBarOnlyStops) {
    settle(wall("horizontalKill", "300").c_str());
    auto box = dropBox();
    level.app.advanceFrames(90);
    EXPECT_NEAR(box->y, 300 - 4 - 10, 0.5);
}

} // namespace
