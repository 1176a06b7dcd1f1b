// Pictures of the editor's chrome, closed and opened, and of placed objects, at the two window
// sizes we check by eye, written only when SP_SCREENSHOTS names a directory:
//     SP_SCREENSHOTS=/tmp/shots ./sp_tests --gtest_filter='EditorShots*'
#include <gtest/gtest.h>

#include "editor/Register.h"
#include "editor/edit.h"
#include "editor/loadEditor.h"
#include "editor/loadObject.h"
#include "engine/display/Display.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "leveldata/editorData.h"
#include "support/FreshGame.h"
#include "support/ShotWindows.h"

namespace {

using testsupport::Window;

class EditorShots : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        const auto dir = testsupport::screenshotsDir();
        if (!dir) GTEST_SKIP() << "set SP_SCREENSHOTS to a directory to write the pictures";
        out_ = *dir;
        engine::TestAppConfig cfg;
        cfg.windowWidth = GetParam().w;
        cfg.windowHeight = GetParam().h;
        game_ = std::make_unique<testsupport::FreshGame>(cfg);
        game::registerEditor(game::screenServices());
    }
    void shot(const std::string& name) {
        game_->app.advanceMs(300);
        const std::string file = testsupport::shotFile(out_, name, GetParam());
        EXPECT_TRUE(game_->app.screenshot(file)) << file;
    }
    std::unique_ptr<testsupport::FreshGame> game_;
    std::string out_;
};

TEST_P(EditorShots, ChromeClosedAndOpen) {
    namespace d = engine::display;
    auto& g = game_->g();
    g.level_display = d::newGroup();
    g.level_display->name = "level_display";
    auto back = d::newRect(0, 0, 480, 320, g.level_display);
    back->setFillColor(0, 0, 120);
    g.ground_dis = d::newGroup(g.level_display);
    auto obj = d::newGroup(g.ground_dis);
    auto pic = d::newRect(-30, -20, 60, 40, obj);
    pic->setFillColor(200, 140, 60);
    game::leveldata::addEditAdorners(*pic, *obj, "crate");
    obj->data<game::leveldata::LevelObject>().layer = game::leveldata::LevelValue::number(6);
    obj->x = 240;
    obj->y = 170;
    auto chrome = game::require<game::editor::loadEditor>();
    chrome->setLevel("ep_3_lvl_84");
    chrome->build();
    auto ed = game::require<game::editor::edit>();
    ed->storeLayers(g.level_display.get());
    shot("editor-closed");
    auto tap = [&](const std::string& id) {
        engine::Event e;
        e.name = "tap";
        e.target = ed->controls().find(id) ? ed->controls().find(id)->ref() : game_->app.find(id)->ref();
        ed->tapCb(e);
    };
    tap("top-tab");
    tap("right-tab");
    ed->buttonPick("pick");
    game_->app.advanceMs(250);
    engine::Event pick;
    pick.name = "tap";
    pick.target = obj->ref();
    ed->pickObject(pick);
    tap("left-tab");
    game_->app.advanceMs(200);
    tap("rotate");
    shot("editor-open");
}

// Objects placed from the palette, each kind with its handles.
TEST_P(EditorShots, PlacedObjectsWithTheirHandles) {
    namespace d = engine::display;
    auto& g = game_->g();
    g.level_display = d::newGroup();
    g.level_display->name = "level_display";
    auto back = d::newRect(0, 0, 480, 320, g.level_display);
    back->setFillColor(40, 40, 70);
    g.ground_dis = d::newGroup(g.level_display);
    g.ground_dis->data<game::leveldata::LevelLayer>().layer = 6;
    auto chrome = game::require<game::editor::loadEditor>();
    chrome->setLevel("ep_3_lvl_84");
    chrome->build();
    auto ed = game::require<game::editor::edit>();
    ed->storeLayers(g.level_display.get());
    const struct {
        const char* category;
        const char* name;
        double x, y;
    } rows[] = {{"link", "ChainAndRivit", 60, 90},      {"gears", "gearObj_wood_lrg", 150, 80},
                {"collision", "square", 250, 80},       {"collision", "circle", 350, 80},
                {"collision", "line", 420, 80},         {"collision", "curve 25seg", 90, 230},
                {"spawn objects", "grey_bomb", 200, 230}, {"s_objects_ep1", "Plat_Supports_Short", 300, 230},
                {"mover", "mover", 400, 230}};
    auto data = game::require<game::leveldata::editorData>();
    for (const auto& r : rows)
        for (const auto& row : data->getLevelObjests(r.category))
            if (row.name == r.name) {
                engine::Group* obj = game::require<game::editor::loadObject>()->loadObj(row);
                ASSERT_NE(obj, nullptr) << r.name;
                ed->outside().addObjectToLevel(*obj);
                obj->x = r.x;
                obj->y = r.y;
                break;
            }
    game_->app.advanceMs(300);
    EXPECT_TRUE(game_->app.screenshot(testsupport::shotFile(out_, "editor-placed", GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Windows, EditorShots, testsupport::shotWindows(), testsupport::shotWindowName);

} // namespace
