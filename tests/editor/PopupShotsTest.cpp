// Pictures of the editor's pop-ups (tile, behaviour, colour one- and
// two-colour, joint) at the two window sizes we check by eye, written only
// when SP_SCREENSHOTS names a directory:
//     SP_SCREENSHOTS=/tmp/shots ./sp_tests --gtest_filter='PopupShots*'
#include <gtest/gtest.h>

#include "editor/ConfigPopup.h"
#include "editor/Register.h"
#include "editor/TilePopup.h"
#include "editor/edit.h"
#include "editor/editPopColorUI.h"
#include "editor/editPopGearUI.h"
#include "editor/loadEditor.h"
#include "engine/display/Display.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"
#include "support/FreshGame.h"
#include "support/ShotWindows.h"

namespace {

using testsupport::Window;
namespace d = engine::display;

class PopupShots : public ::testing::TestWithParam<Window> {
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
        auto& g = game_->g();
        g.level_display = d::newGroup();
        g.level_display->name = "level_display";
        auto back = d::newRect(0, 0, 480, 320, g.level_display);
        back->setFillColor(0, 0, 120);
        g.ground_dis = d::newGroup(g.level_display);
        obj_ = d::newGroup(g.ground_dis);
        auto pic = d::newRect(-30, -20, 60, 40, obj_);
        pic->setFillColor(200, 140, 60);
        game::leveldata::addEditAdorners(*pic, *obj_, "crate");
        auto& f = obj_->data<game::leveldata::LevelObject>();
        f.layer = game::leveldata::LevelValue::number(6);
        f.myObject = pic->ref();
        obj_->x = 240;
        obj_->y = 170;
        auto chrome = game::require<game::editor::loadEditor>();
        chrome->setLevel("ep_3_lvl_84");
        chrome->build();
        ed()->storeLayers(g.level_display.get());
        ed()->focuse(obj_.get());
        ed()->state().focusObject = obj_;  // as a pick selects it
    }
    std::shared_ptr<game::editor::edit> ed() { return game::require<game::editor::edit>(); }
    void shot(const std::string& name) {
        game_->app.advanceMs(300);
        const std::string file = testsupport::shotFile(out_, name, GetParam());
        EXPECT_TRUE(game_->app.screenshot(file)) << file;
    }
    std::unique_ptr<testsupport::FreshGame> game_;
    engine::ObjRef<engine::Group> obj_;
    std::string out_;
};

TEST_P(PopupShots, EveryPopup) {
    ed()->state().tile.isH = true;
    ed()->state().tile.h = 3;
    ed()->tilePopup().createTilePOP();
    shot("popup-tile");
    ed()->tilePopup().cancel();
    ed()->configPopup().createConfigPOP();
    shot("popup-behaviour");
    ed()->configPopup().cancel();
    auto colour = game::require<game::editor::editPopColorUI>();
    colour->createColorPop(obj_.get());
    shot("popup-colour");
    colour->cancel();
    auto& f = obj_->data<game::leveldata::LevelObject>();
    f.objType = game::leveldata::LevelValue::text("backgrounds");
    f.myRec = obj_->child(1)->ref();
    colour->createColorPop(obj_.get());
    shot("popup-colour-two");
    colour->cancel();
    auto gear = game::require<game::editor::editPopGearUI>();
    gear->createGearPop(obj_.get(), "linkB");
    shot("popup-joint");
    gear->cancel();
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupShots, testsupport::shotWindows(), testsupport::shotWindowName);

} // namespace
