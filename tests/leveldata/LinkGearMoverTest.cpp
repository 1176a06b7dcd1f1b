// Links, gears and movers: the chain frame at both art scales, placement,
// anchor and rivets by row and targets, joint defaults; gear pictures; mover
// carriers, markers and paths; a chain holding a creature in the world.
#include <gtest/gtest.h>

#include "engine/core/TextLines.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/physics/Joint.h"
#include "leveldata/LevelObject.h"
#include "leveldata/LinkBuilder.h"
#include "leveldata/MoverBuilder.h"
#include "LevelTestSupport.h"

namespace {

using game::leveldata::LevelObject;
using game::leveldata::LevelValue;
using leveltest::lines;
using leveltest::RecordingLevel;
namespace physics = engine::physics;
namespace ld = game::leveldata;

constexpr const char* kUuidA = "A0000001-0000-4000-8000";
constexpr const char* kUuidB = "A0000002-0000-4000-8000";

std::string link(const std::string& name, const std::string& targetA, const std::string& targetB,
                 leveltest::Fields extra = {}) {
    leveltest::FieldList f{{"name", name},          {"objType", "link"},      {"image", "chain_link_"},
                           {"sheet", "is_lm_links"}, {"x", "200"},             {"y", "100"},
                           {"layer", "6"},          {"uuid", "A000000C-0000-4000-8000"},
                           {"targetA", targetA},    {"targetB", targetB},     {"g_ApointX", "200"},
                           {"g_ApointY", "50"},     {"g_BpointX", "200"},     {"g_BpointY", "150"},
                           {"ApointX", "200"},      {"ApointY", "50"},        {"BpointX", "200"},
                           {"BpointY", "150"}};
    for (const auto& [k, v] : extra) f.emplace_back(k, v);
    return leveltest::lineOf(f);
}

TEST(LinkFrame, ByLengthAtBothArtScales) {
    struct Case {
        double length;
        bool baseArt;
        int frame;
    } cases[] = {{100, false, 10}, {150, false, 15}, {170, false, 16}, {400, false, 16}, {10, false, 1},
                 {100, true, 12},  {150, true, 14},  {15, true, 1},    {14, true, 1},    {1, true, 1}};
    for (const Case& c : cases) {
        const double h1 = c.baseArt ? 13 * 0.57 : 25 * 0.425;
        EXPECT_EQ(ld::linkFrame(c.length, h1, c.baseArt), c.frame) << c.length << (c.baseArt ? " base" : " high");
    }
}

TEST(LinkFrame, Rotation) {
    EXPECT_EQ(ld::linkAngle(200, 50, 200, 150), 0);
    EXPECT_EQ(ld::linkAngle(100, 100, 200, 100), 270);
}

class Links : public ::testing::Test {
protected:
    // Records what the builders register in the game of this fixture.
    void watch() {
        leveltest::watchRegistrations(registered);
    }
    void TearDown() override { RecordingLevel::registered = nullptr; }
    bool isRegistered(const engine::DisplayObject* o) const {
        for (const auto& r : registered)
            if (r.get() == o) return true;
        return false;
    }
    std::vector<engine::ObjRef<>> registered;
};

TEST_F(Links, TheChainStandsBetweenItsEnds) {
    for (bool highRes : {true, false}) {
        leveltest::LevelFixture level("linux", highRes);
        auto r = level.load(lines({link("ChainNORivit", "f", "f")}));
        ASSERT_TRUE(r.problems.empty());
        level.app.advanceFrames(1);
        auto* chain = leveltest::named(*level.g().ground_dis, "link");
        ASSERT_NE(chain, nullptr);
        EXPECT_NEAR(chain->x, 200, 1e-9);
        EXPECT_NEAR(chain->y, 100, 1e-9);
        EXPECT_EQ(chain->rotation, 0);
        EXPECT_NEAR(chain->height(), 100, 1e-9);
        EXPECT_EQ(chain->width(), highRes ? 10 : 8);
    }
}

TEST_F(Links, AnchorAndRivetsByRowAndTargets) {
    struct Case {
        const char* name;
        const char* targetA;
        const char* targetB;
        bool anchor, rivetA, rivetB, jointA, jointB;
    } cases[] = {
        {"ChainNORivit", "f", "f", true, false, false, false, false},
        {"ChainAndRivit", kUuidA, kUuidB, false, true, true, true, true},
        {"ChainAndRivit", kUuidA, "f", true, true, true, true, false},
        {"ChnWTends_NoTouch", "f", kUuidB, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.targetA + " " + c.targetB);
        registered.clear();
        leveltest::LevelFixture level;
        watch();
        auto r = level.load(lines({link(c.name, c.targetA, c.targetB)}));
        ASSERT_TRUE(r.problems.empty());
        level.app.advanceFrames(1);
        auto* chain = leveltest::named(*level.g().ground_dis, "link");
        ASSERT_NE(chain, nullptr);
        const LevelObject& fields = chain->data<LevelObject>();
        EXPECT_EQ(fields.play.anchor.isValid(), c.anchor);
        EXPECT_EQ(bool(fields.play.Apivot), c.rivetA);
        EXPECT_EQ(bool(fields.play.Bpivot), c.rivetB);
        if (c.rivetA) {
            EXPECT_EQ(isRegistered(fields.play.Apivot.get()), c.jointA);
            EXPECT_EQ(physics::bodyOf(*fields.play.Apivot).bodyType(),
                      c.anchor ? physics::BodyType::Static : physics::BodyType::Dynamic);
        }
        if (c.rivetB) {
            EXPECT_EQ(isRegistered(fields.play.Bpivot.get()), c.jointB);
            EXPECT_FALSE(fields.play.Bpivot->isVisible);
        }
        EXPECT_TRUE(isRegistered(chain));
        EXPECT_EQ(fields.play.canBreak, std::string(c.name).rfind("Chain", 0) == 0);
    }
}

TEST_F(Links, JointDefaultsWhereTheRecordHoldsNone) {
    for (bool isEditor : {false, true}) {
        leveltest::LevelFixture level;
        level.load(lines({link("ChainNORivit", "f", "f", {{"b_maxMotorTorque", "7"}})}), isEditor);
        level.app.advanceFrames(1);
        auto* object = isEditor ? leveltest::named(*level.g().ground_dis, "ChainNORivit")
                                : leveltest::named(*level.g().ground_dis, "link");
        ASSERT_NE(object, nullptr);
        const LevelObject& f = object->data<LevelObject>();
        const auto number = [&](const LevelValue& v) {
            if (auto n = v.asNumber()) return *n;
            return engine::text::toNumber(v.asText() ? *v.asText() : "").value_or(-999);
        };
        EXPECT_EQ(f.s_isMotorEnabled, LevelValue::text("true"));
        EXPECT_EQ(f.b_isMotorEnabled, LevelValue::text("true"));
        EXPECT_EQ(number(f.s_motorSpeed), 0);
        EXPECT_EQ(number(f.s_maxMotorTorque), 0);
        EXPECT_EQ(number(f.left_limit), 0);
        EXPECT_EQ(number(f.right_limit), 0);
        EXPECT_EQ(number(f.b_motorSpeed), 0);
        EXPECT_EQ(number(f.b_maxMotorTorque), 7);
        EXPECT_EQ(number(f.b_left_limit), -45);
        EXPECT_EQ(number(f.b_right_limit), 45);
        EXPECT_TRUE(f.ReverseDelay.isAbsent() || f.ReverseDelay.isF());
    }
}

TEST_F(Links, TheMinimalLevelsChainHoldsItsCreature) {
    leveltest::LevelFixture level;
    level.writeLevel("ep_1_lvl_2", leveltest::fixtureText("ep_1_lvl_2"));
    ASSERT_FALSE(level.loadFile("ep_1_lvl_2").hasErrors());
    physics::setGravity(0, 10);
    level.app.advanceFrames(1);
    auto* chain = leveltest::named(*level.g().ground_dis, "link");
    auto* creature = leveltest::named(*level.g().ground_dis, "red_box_1");
    ASSERT_TRUE(chain && creature);
    // The link wiring's joint at B, as the level runtime makes it.
    ASSERT_TRUE(physics::newJoint(physics::JointType::Pivot, *chain, *creature, 240, 130).isValid());
    level.app.advanceFrames(90);
    EXPECT_LT(creature->y, 200);  // it hangs below B; unheld it would lie on the kill bar at 316
    EXPECT_NEAR(chain->data<LevelObject>().play.anchor.isValid(), true, 0);
}

TEST_F(Links, ABreakableChainMeetsTheSlash) {
    leveltest::LevelFixture level;
    ASSERT_TRUE(level.load(lines({link("ChainNORivit", "f", "f")})).problems.empty());
    level.app.advanceFrames(1);
    auto* chain = leveltest::named(*level.g().ground_dis, "link");
    ASSERT_NE(chain, nullptr);
    int touches = 0;
    chain->slots["collision"] = [&](engine::Event& e) {
        touches += e.phase == "began";
        return false;
    };
    chain->addEventListener("collision", engine::ObjRef<>(chain));
    auto slash = engine::display::newRect(150, 95, 100, 10, level.g().ground_dis);
    physics::FixtureDef blade;
    blade.isSensor = true;
    blade.filter = {32768, 32768, 0};  // linkCut
    ASSERT_TRUE(physics::addBody(*slash, physics::BodyType::Kinematic, {blade}).isValid());
    level.app.advanceFrames(2);
    EXPECT_GE(touches, 1);
}

std::string gear(const std::string& name, const std::string& sheet = "is_lm_ep1_gameplay") {
    return leveltest::lineOf({{"name", name}, {"objType", "gears"}, {"sheet", sheet}, {"x", "120"}, {"y", "80"},
                              {"rotation", "0"}, {"layer", "6"}, {"uuid", "A000000B-0000-4000-8000"}});
}

TEST(Gears, PicturesPinsAndRefusals) {
    leveltest::LevelFixture level;
    auto r = level.load(lines({gear("gearObj_NoImage", "is_lm_links"), gear("gearObj_wood_med"), gear("no_gear")}));
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].line, 3);
    auto* pin = leveltest::named(*level.g().ground_dis, "gearObj_NoImage");
    auto* wheel = leveltest::named(*level.g().ground_dis, "gearObj_wood_med");
    ASSERT_TRUE(pin && wheel);
    EXPECT_FALSE(pin->isVisible);
    EXPECT_EQ(pin->x, 120);
    EXPECT_EQ(pin->y, 80);
    EXPECT_TRUE(physics::bodyOf(*pin).isValid());
    EXPECT_EQ(wheel->width(), 24);
    EXPECT_EQ(wheel->height(), 24);
    // The holders wait in the reader's holding group, never on the stage.
    EXPECT_EQ(level.g().ground_dis->numChildren(), 2);
}

std::string mover(const std::string& path) {
    return leveltest::lineOf({{"name", "mover"}, {"objType", "mover"}, {"isInterActive", path}, {"x", "100"},
                              {"y", "100"}, {"rotation", "0"}, {"layer", "6"}, {"uuid", "A000000D-0000-4000-8000"},
                              {"targetA", kUuidA}, {"MotorReverse", "bounce"}});
}

TEST(Movers, CarrierAndMarkers) {
    leveltest::LevelFixture level;
    auto r = level.load(lines({mover("100,100~300,100~")}));
    EXPECT_TRUE(r.problems.empty());
    auto* carrier = leveltest::named(*level.g().ground_dis, "mover");
    ASSERT_NE(carrier, nullptr);
    EXPECT_NEAR(carrier->contentBounds().xMin, 84, 1e-9);
    EXPECT_NEAR(carrier->contentBounds().yMin, 84, 1e-9);
    const auto& points = carrier->data<LevelObject>().play.points;
    ASSERT_EQ(points.size(), 2u);  // the trailing "~" adds none
    EXPECT_EQ(points[0].x, 100);
    EXPECT_EQ(points[1].x, 300);
    ASSERT_TRUE(points[0].obj && points[1].obj);
    EXPECT_EQ(points[0].obj->name, "movepoint");
    EXPECT_NEAR(points[1].obj->contentBounds().xMin, 300, 1e-9);
    EXPECT_EQ(physics::bodyOf(*carrier).bodyType(), physics::BodyType::Kinematic);
}

TEST(Movers, MalformedPointsAreDropped) {
    std::vector<std::string> dropped;
    const auto points = ld::moverPath("10,20~a,b~30~~40,50,60~1e999,2~70,80", dropped);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].y, 80);
    EXPECT_EQ(dropped.size(), 5u);
    EXPECT_EQ(ld::moverPathText(points), "10,20~70,80");
    EXPECT_EQ(ld::moverPathText({}), "f");
}

} // namespace
