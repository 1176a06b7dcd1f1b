// The editor's object builders: what a palette row or a copy builds, table by
// table, with the real catalogue and sheets.
#include <gtest/gtest.h>

#include <cmath>

#include "EditorFixture.h"
#include "editor/BuildKit.h"
#include "editor/LinkPicks.h"
#include "editor/MoverHandles.h"
#include "editor/ObjectHandles.h"
#include "editor/SavePrep.h"
#include "editor/loadObject.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/editorData.h"

namespace {

using game::editor::loadObject;
using game::leveldata::CatalogueRow;
using game::leveldata::EditorObject;
using game::leveldata::LevelObject;

// Each test takes a row from the real catalogue, lets the builder make the object and reads back
// its stored fields and editor handles. Copies go through dupe, which works from an object already
// built, so tests often change the source first and then check what the copy took over.
class EditorBuilders : public edtest::EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        auto& g = fresh.g();
        // The fixture adds the colour layer itself and numbers it 1. The background test later
        // puts its base object in here.
        g.color_dis = engine::display::newGroup(g.level_display);
        g.color_dis->data<game::leveldata::LevelLayer>().layer = 1;
        // A fixed seed makes whatever draws on the engine's random numbers come out the same on
        // every run.
        engine::Engine::current().random().reseed(7);
    }

    // The palette row of this name, from whichever category holds it.
    static CatalogueRow row(const std::string& name) {
        // Searches the categories in order and returns the first match. A missing name records a
        // failure and returns an empty row, because a function with a return value cannot use
        // ASSERT.
        auto data = game::require<game::leveldata::editorData>();
        for (const auto& category : data->getLevelTypeObjests())
            for (const CatalogueRow& r : data->getLevelObjests(category.name))
                if (r.name == name) return r;
        ADD_FAILURE() << "no row " << name;
        return {};
    }
    static std::shared_ptr<loadObject> builder() { return game::require<loadObject>(); }
    engine::Group* place(const std::string& name) { return builder()->loadObj(row(name)); }
    // There is no null check here, so call it only on an object that carries LevelObject data.
    static const LevelObject& fields(const engine::Group& g) { return *g.findData<LevelObject>(); }
    static EditorObject& sel(engine::Group& g) { return g.data<EditorObject>(); }
    // Direct children only. The first match wins, and null means none has the id.
    static engine::DisplayObject* childWithId(engine::Group& g, const std::string& id) {
        for (const auto& c : g.children())
            if (c->id == id) return c.get();
        return nullptr;
    }
};

TEST_F(EditorBuilders, MoveBoxesAndRings) {
    auto obj = engine::display::newGroup();
    auto wide = engine::display::newRect(-200, -50, 400, 100, obj);
    game::editor::attachTouchObj(*wide, *obj, "wide");
    auto* ring = dynamic_cast<engine::Circle*>(sel(*obj).moveCircle.get());
    ASSERT_NE(ring, nullptr);
    EXPECT_DOUBLE_EQ(ring->radius, 160);  // half-width 200 capped at 150, plus 10
    EXPECT_FALSE(ring->isVisible);

    engine::Group* box = place("square");
    ASSERT_NE(box, nullptr);
    auto* boxRing = dynamic_cast<engine::Circle*>(sel(*box).moveCircle.get());
    ASSERT_NE(boxRing, nullptr);
    // The same rule as above without the cap: half of the square's 64 is 32, plus 10 makes 42. The
    // box around it is 64 + 5 = 69.
    EXPECT_DOUBLE_EQ(boxRing->radius, 42);
    EXPECT_DOUBLE_EQ(sel(*box).box->width(), 69);
    EXPECT_DOUBLE_EQ(sel(*box).box->height(), 69);
    EXPECT_TRUE(sel(*box).box->isVisible);
    EXPECT_EQ(sel(*box).pick, "loaded");

    // A link's box: the group's bounds (without the box) 5 wider and 25 shorter.
    engine::Group* link = place("ChainAndRivit");
    ASSERT_NE(link, nullptr);
    engine::ObjRef<> linkBox = sel(*link).moveBox;
    ASSERT_TRUE(linkBox);
    // The size is read before the box is removed, and the box is removed before the link is
    // measured, since it would otherwise count towards the link's own bounds.
    const double boxW = linkBox->width(), boxH = linkBox->height();
    linkBox->removeSelf();
    EXPECT_NEAR(boxW, link->contentWidth() + 5, 1e-9);
    EXPECT_NEAR(boxH, link->contentHeight() - 25, 1e-9);
}

TEST_F(EditorBuilders, Statics) {
    engine::Group* plat = place("Plat_Supports_Short");
    ASSERT_NE(plat, nullptr);
    const auto& f = fields(*plat);
    EXPECT_EQ(f.image.toText(), "wood_platfrom_002.png");
    EXPECT_EQ(f.imageW.toText(), "87");
    EXPECT_EQ(f.imageH.toText(), "46");
    // An object placed from the palette has no uuid here, while its copies below get one of 23
    // characters.
    EXPECT_TRUE(f.uuid.isAbsent());
    const auto& sf = plat->data<game::editor::StaticFields>();
    EXPECT_EQ(sf.orgW, 87);
    EXPECT_EQ(sf.orgH, 46);
    EXPECT_TRUE(sf.newLoaded);

    // A scaled copy is drawn at the scaled size with a group scale of 1; a
    // flipped one mirrored.
    struct Case {
        // The first case stores 87 * 1.2 = 104.4 by 46 * 0.8 = 36.8. The second keeps the size but
        // stores the width as -87, so the flip is carried by the sign of the width and by the
        // picture's own xScale of -1.
        double xScale, yScale, w, h, pictureXScale;
    } cases[] = {{1.2, 0.8, 87 * 1.2, 46 * 0.8, 1}, {-1, 1, -87, 46, -1}};
    for (const Case& c : cases) {
        plat->xScale = c.xScale;
        plat->yScale = c.yScale;
        plat->rotation = 30;
        engine::Group* copy = builder()->dupe(*plat);
        ASSERT_NE(copy, nullptr);
        EXPECT_DOUBLE_EQ(fields(*copy).imageW.numberOr(0), c.w);
        EXPECT_DOUBLE_EQ(fields(*copy).imageH.numberOr(0), c.h);
        // The stored size already includes the source's scale. A copy that kept 1.2 as well would
        // show the width scaled by 1.44.
        EXPECT_DOUBLE_EQ(copy->xScale, 1);
        EXPECT_DOUBLE_EQ(copy->rotation, 30);
        EXPECT_DOUBLE_EQ(fields(*copy).myObject->xScale, c.pictureXScale);
        EXPECT_EQ(fields(*copy).uuid.toText().size(), 23u);
    }
    // The value is from the last case, so this shows that dupe did not reset the object it read.
    EXPECT_EQ(plat->xScale, -1) << "the source keeps its own placement";

    engine::Group* grass = place("ep1_grass_h");
    ASSERT_NE(grass, nullptr);
    const engine::Color tint = fields(*grass).myObject->fillColor();
    EXPECT_EQ(tint, (engine::Color{49, 123, 0, 255}));
}

TEST_F(EditorBuilders, TilingOfThreeStepsBy98) {
    // This is a reference to the editor's own tile settings, so the assignment below is what the
    // builder sees.
    auto& tile = ed()->getOFFSETisTile();
    tile = {true, 3, 1, true, false};
    CatalogueRow r = row("Plat_Supports_Short");
    // The step comes from this width: 100 - 2 = 98, so neighbouring tiles overlap by 2.
    r.w = 100;
    engine::Group* strip = builder()->loadObj(r);
    ASSERT_NE(strip, nullptr);
    const auto& sf = strip->data<game::editor::StaticFields>();
    ASSERT_TRUE(sf.tiles);
    ASSERT_EQ(sf.tiles->numChildren(), 3);
    // The tiles stand at 98, 196 and 294, so the first is already one step out and not at 0.
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(sf.tiles->children()[i]->x, (i + 1) * 98.0);
    const auto& f = fields(*strip);
    EXPECT_EQ(f.isTileActive.toText(), "true");
    EXPECT_EQ(f.isH.toText(), "true");
    EXPECT_EQ(f.tileH.toText(), "3");
    EXPECT_TRUE(f.uuid.isAbsent());
}

TEST_F(EditorBuilders, SpawnsOutlinedAndTheirCopiesNot) {
    engine::Group* bomb = place("grey_bomb");
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(fields(*bomb).myObject->contentWidth(), 42);
    // Collects over all children, since the outline's place among them is not fixed by this test.
    bool outlined = false;
    for (const auto& c : bomb->children()) outlined |= c->name == "outline";
    EXPECT_TRUE(outlined);
    bomb->rotation = 45;
    engine::Group* copy = builder()->dupe(*bomb);
    ASSERT_NE(copy, nullptr);
    for (const auto& c : copy->children()) EXPECT_NE(c->name, "outline");
    // A copy is an object of its own and must not share the source's uuid.
    EXPECT_NE(fields(*copy).uuid, fields(*bomb).uuid);
    EXPECT_DOUBLE_EQ(copy->rotation, 45);
    // If the body took the 45 degrees as well as the group, the copy would show turned by 90.
    EXPECT_DOUBLE_EQ(fields(*copy).myObject->rotation, 0) << "the group turns, not the body too";
}

TEST_F(EditorBuilders, CameraCountersStepAndStore) {
    engine::Group* cam = place("cam_1");
    ASSERT_NE(cam, nullptr);
    auto& texts = cam->data<game::editor::CameraCounters>();
    EXPECT_EQ(texts.spawndeath_txt->text(), "-1");
    EXPECT_EQ(texts.nextCam_txt->text(), "-1");
    EXPECT_EQ(texts.cam_up_txt->text(), "0");
    EXPECT_EQ(texts.cam_left_txt->text(), "0");
    auto* camera = game::leveldata::cameraOf(*cam);
    ASSERT_NE(camera, nullptr);
    // Finds the counter by its id and name and hands the tap straight to the editor's callback,
    // without hit-testing. The return leaves at the first match, so the failure below is reached
    // only when no such counter exists.
    const auto tap = [&](const std::string& name) {
        for (const auto& c : cam->children())
            if (c->id == "cam" && c->name == name) {
                engine::Event e;
                e.name = "tap";
                e.target = c->ref();
                ed()->tapCb(e);
                return;
            }
        ADD_FAILURE() << name;
    };
    // The steps build on each other, so their order matters. From -1 the arrow gives 0, two taps
    // on spawndeath give 1 and 2, and the arrow then takes 2 back to 1. The text and the stored
    // field must agree after each tap.
    struct Step {
        const char* counter;
        const char* shown;
        const char* field;
    } steps[] = {{"spawndeath_arrow", "0", "0"}, {"spawndeath", "1", "1"}, {"spawndeath", "2", "2"},
                 {"spawndeath_arrow", "1", "1"}};
    for (const Step& s : steps) {
        tap(s.counter);
        EXPECT_EQ(texts.spawndeath_txt->text(), s.shown) << s.counter;
        EXPECT_EQ(camera->s_spawndeath.toText(), s.field);
    }
    // Eight taps take the counter from 0 to 8. The ninth wraps the text to 0 but stores "f"
    // instead of a number, and the tenth starts again at 1.
    for (int n = 1; n <= 8; ++n) tap("arrow_up");
    EXPECT_EQ(camera->cam_top.toText(), "8");
    tap("arrow_up");
    EXPECT_EQ(texts.cam_up_txt->text(), "0");
    EXPECT_EQ(camera->cam_top.toText(), "f");
    tap("arrow_up");
    EXPECT_EQ(camera->cam_top.toText(), "1");
    EXPECT_TRUE(camera->s_eventCount.isAbsent()) << "untouched counters stay unset";
    // A camera cannot be copied, so dupe gives null.
    EXPECT_EQ(builder()->dupe(*cam), nullptr);
}

TEST_F(EditorBuilders, LinksAtBothArtScales) {
    // The picture's scale does not simply follow the art scale: at 0.5 the x value is 0.415, not
    // half of 0.54. Each art scale therefore has its own pair of numbers.
    struct Case {
        double scale, x, y;
    } cases[] = {{1, 0.54, 0.42}, {0.5, 0.415, 0.316}};
    for (const Case& c : cases) {
        // Set before the link is placed, because the builder reads it while building.
        fresh.g().img_scale = c.scale;
        engine::Group* link = place("ChainAndRivit");
        ASSERT_NE(link, nullptr);
        const auto& f = fields(*link);
        EXPECT_EQ(f.play.linkObj->name, "chain_link_6");
        EXPECT_NEAR(f.play.linkObj->xScale, c.x, 1e-12);
        EXPECT_NEAR(f.play.linkObj->yScale, c.y, 1e-12);
        ASSERT_TRUE(f.play.AmyPivot && f.play.BmyPivot);
        // The rivet stays 10 wide at both art scales, unlike the link picture, whose scale factors
        // change.
        EXPECT_DOUBLE_EQ(f.play.AmyPivot->contentWidth(), 10);
        EXPECT_EQ(f.b_left_limit.toText(), "-45");
        EXPECT_EQ(f.b_right_limit.toText(), "45");
        EXPECT_EQ(f.b_maxMotorTorque.toText(), "2");
        EXPECT_EQ(f.s_maxMotorTorque.toText(), "0");
        EXPECT_EQ(f.s_isMotorEnabled.toText(), "true");
        EXPECT_TRUE(f.uuid.isAbsent());
    }
    engine::Group* plain = place("ChainNORivit");
    ASSERT_NE(plain, nullptr);
    // The link without rivets has no pivots to point at, yet keeps the same motor default.
    EXPECT_FALSE(fields(*plain).play.AmyPivot);
    EXPECT_EQ(fields(*plain).b_maxMotorTorque.toText(), "2");
}

TEST_F(EditorBuilders, Gears) {
    // A gear without a picture gets a drawn circle 4 wide as its pivot, and the wooden one an
    // image 32 wide.
    struct Case {
        const char* name;
        const char* pivotKind;
        double pivotSize;
    } cases[] = {{"gearObj_NoImage", "circle", 4}, {"gearObj_wood_lrg", "image", 32}};
    for (const Case& c : cases) {
        engine::Group* gear = place(c.name);
        ASSERT_NE(gear, nullptr) << c.name;
        engine::DisplayObject* pivot = childWithId(*gear, "pivot_image");
        ASSERT_NE(pivot, nullptr);
        EXPECT_STREQ(pivot->kind(), c.pivotKind);
        EXPECT_DOUBLE_EQ(pivot->contentWidth(), c.pivotSize);
        const auto& pf = gear->data<game::editor::PickFields>();
        // The four handles sit at the corners of a square reaching 32 each way. With y growing
        // downwards, A is top left, B bottom right, C top right and D bottom left.
        const struct {
            const engine::ObjRef<engine::Group>& h;
            double x, y;
        } handles[] = {{pf.my_CircleA, -32, -32}, {pf.my_CircleB, 32, 32}, {pf.my_CircleC, 32, -32},
                       {pf.my_CircleD, -32, 32}};
        for (const auto& h : handles) {
            ASSERT_TRUE(h.h);
            EXPECT_DOUBLE_EQ(h.h->x, h.x);
            EXPECT_DOUBLE_EQ(h.h->y, h.y);
            EXPECT_TRUE(h.h->isVisible);
        }
        EXPECT_TRUE(fields(*gear).isGear);
    }
}

TEST_F(EditorBuilders, CollisionShapes) {
    engine::Group* box = place("square");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(fields(*box).myW.toText(), "64");
    EXPECT_TRUE(fields(*box).uuid.isAbsent());
    const auto& tabs = box->data<game::editor::ShapeHandles>();
    ASSERT_TRUE(tabs.tab_right && tabs.tab_left && tabs.tab_up && tabs.tab_down);
    // The tabs stand outside the box's edge: 64 / 1.4 is about 45.7 from the centre, while the
    // edge is at 32. Up is negative y.
    EXPECT_NEAR(tabs.tab_right->x, 64 / 1.4, 1e-9);
    EXPECT_NEAR(tabs.tab_up->y, -64 / 1.4, 1e-9);
    // The plain square has no uuid, but its dynamic counterpart gets one as soon as it is placed.
    EXPECT_EQ(fields(*place("dynamicSquare")).uuid.toText().size(), 23u);

    // A resized, turned box is copied at its size and turn.
    box->data<LevelObject>().myW = game::leveldata::LevelValue::number(100);
    // Only the stored fields change and the drawn box is not rebuilt, so the copy can get 100 by
    // 40 only from the fields.
    box->data<LevelObject>().myH = game::leveldata::LevelValue::number(40);
    box->rotation = 30;
    engine::Group* copy = builder()->dupe(*box);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(fields(*copy).myW.toText(), "100");
    EXPECT_EQ(fields(*copy).myH.toText(), "40");
    EXPECT_DOUBLE_EQ(copy->rotation, 30);

    engine::Group* circle = place("circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(fields(*circle).temp2.toText(), "20");
    // Twice the radius of 20, plus 5, as with the square's box.
    EXPECT_DOUBLE_EQ(sel(*circle).moveBox->width(), 45);
    circle->data<LevelObject>().temp2 = game::leveldata::LevelValue::number(33);
    engine::Group* bigger = builder()->dupe(*circle);
    ASSERT_NE(bigger, nullptr);
    EXPECT_EQ(fields(*bigger).temp2.toText(), "33") << "a copied circle keeps its radius";

    engine::Group* line = place("line");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(fields(*line).isLine);
    EXPECT_EQ(fields(*line).ApointX.toText(), "-20");
    EXPECT_EQ(fields(*line).BpointX.toText(), "20");
    // Besides the ends relative to the line, the g_ fields must be filled as soon as it is placed.
    EXPECT_FALSE(fields(*line).g_ApointX.isAbsent());
    EXPECT_EQ(builder()->dupe(*line), nullptr) << "a copied line builds nothing";

    engine::Group* curve = place("curve 25seg");
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(fields(*curve).isCurve);
    // The same field that holds a circle's radius holds 25 for this curve.
    EXPECT_EQ(fields(*curve).temp2.toText(), "25");
    for (const char* h : {"handle_1", "handle_2", "handle_3", "handle_4"}) EXPECT_NE(childWithId(*curve, h), nullptr);
    EXPECT_TRUE(sel(*curve).moveBox);
}

TEST_F(EditorBuilders, MoverSharesOneColour) {
    engine::Group* mover = place("mover");
    ASSERT_NE(mover, nullptr);
    const auto& f = fields(*mover);
    ASSERT_EQ(f.play.points.size(), 2u);
    // A missing colour reads as 0 and so fails the lower bound of 1 below.
    const double r = f.r.numberOr(0), g = f.g.numberOr(0), b = f.b.numberOr(0);
    for (double c : {r, g, b}) {
        EXPECT_GE(c, 1);
        EXPECT_LE(c, 255);
    }
    for (const auto& p : f.play.points) {
        auto* point = dynamic_cast<engine::Group*>(p.obj.get());
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->data<LevelObject>().myObject->fillColor(), (engine::Color{r, g, b, 255}));
    }
    // The second point starts 30 to the right of the first, both as drawn and in the stored list,
    // and the two must stay in step.
    EXPECT_DOUBLE_EQ(f.play.points[1].obj->x, f.play.points[0].obj->x + 30);
    EXPECT_DOUBLE_EQ(f.play.points[1].x, f.play.points[0].x + 30);
    EXPECT_EQ(f.uuid.toText().size(), 23u);
    ASSERT_TRUE(f.myRec);
    // The rectangle lies in the ground layer and not inside the mover's own group, so it does not
    // move or go away with that group by itself.
    EXPECT_EQ(f.myRec->parent(), fresh.g().ground_dis.get());
}

TEST_F(EditorBuilders, WhatBuildsNothing) {
    auto data = game::require<game::leveldata::editorData>();
    // Every row of these two categories is tried, so a row that starts to build something is named
    // in the failure.
    for (const char* category : {"triggers", "platforms"})
        for (const CatalogueRow& r : data->getLevelObjests(category))
            EXPECT_EQ(builder()->loadObj(r), nullptr) << category << " " << r.name.value_or("");
    CatalogueRow unknown;
    // A type the builder does not know gives null rather than an error.
    unknown.type = "sprocket";
    EXPECT_EQ(builder()->loadObj(unknown), nullptr);
    // Only widget rows without a width are expected to build nothing, so the others are passed
    // over.
    for (const CatalogueRow& r : data->getLevelObjests("widget"))
        if (!r.w) {
            EXPECT_EQ(builder()->loadObj(r), nullptr);
        }
}

TEST_F(EditorBuilders, BackgroundColours) {
    // A colour row builds no object and instead recolours a background. With none placed yet, it
    // can only say so in the MODE line.
    EXPECT_EQ(builder()->loadObj(row("blue_001")), nullptr);
    EXPECT_EQ(line("MODE"), "Place a background first");

    engine::Group* base = place("base_rec");
    ASSERT_NE(base, nullptr);
    // The base has to be in the colour layer before the colour rows below are expected to reach
    // it.
    fresh.g().color_dis->insert(base);
    struct Case {
        const char* name;
        double r, g, b;
    } cases[] = {{"blue_001", 97, 97, 162}, {"drk_blue_001", 13, 0, 76}, {"green_001", 0, 89, 82}};
    for (const Case& c : cases) {
        EXPECT_EQ(builder()->loadObj(row(c.name)), nullptr);
        const auto& f = fields(*base);
        // The fallback of -1 matches no colour, so a channel that was never set cannot pass for a
        // real 0, such as the red of green_001.
        EXPECT_EQ(f.r.numberOr(-1), c.r) << c.name;
        EXPECT_EQ(f.g.numberOr(-1), c.g);
        EXPECT_EQ(f.b.numberOr(-1), c.b);
        // The colour is written twice, to r, g and b and to a second set of fields, so both must
        // follow each new row.
        EXPECT_EQ(f.rb.numberOr(-1), c.r);
        EXPECT_EQ(f.bb.numberOr(-1), c.b);
    }
}

// A save first brings every link's level-frame ends up to date.
TEST_F(EditorBuilders, SaveRefreshesLinkEnds) {
    engine::Group* link = place("ChainNORivit");
    engine::Group* cam = place("cam_1");
    ASSERT_TRUE(link && cam);
    fresh.g().ground_dis->insert(link);
    fresh.g().ground_dis->insert(cam);
    // The link is moved directly after it was built, so its stored level-frame ends are out of
    // date until the refresh.
    link->x = 100;
    link->y = 50;
    game::editor::refreshBeforeSave(*fresh.g().level_display);
    const auto& f = fields(*link);
    // The end in the level's frame is the link's position plus the point's own offset inside the
    // link: 100 plus pointA's x here, and 50 plus pointB's y below.
    EXPECT_DOUBLE_EQ(f.g_ApointX.numberOr(-1), 100 + f.play.pointA->x);
    EXPECT_DOUBLE_EQ(f.g_BpointY.numberOr(-1), 50 + f.play.pointB->y);
}

} // namespace
