#pragma once
// What the editor's picture tests share: a fresh game at each checked window
// size with the editor registered (skipped unless SP_SCREENSHOTS names a
// folder), the stage they draw on, a crate to select, and one picture per call.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/Register.h"
#include "editor/edit.h"
#include "editor/loadEditor.h"
#include "engine/display/Display.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"
#include "support/FreshGame.h"
#include "support/ShotWindows.h"

namespace edtest {

class EditorPictures : public ::testing::TestWithParam<testsupport::Window> {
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
    // The level's display on a plain backdrop, with its physics layer.
    void stage(int r, int g, int b) {
        namespace d = engine::display;
        auto& gm = game_->g();
        gm.level_display = d::newGroup();
        gm.level_display->name = "level_display";
        auto back = d::newRect(0, 0, 480, 320, gm.level_display);
        back->setFillColor(r, g, b);
        gm.ground_dis = d::newGroup(gm.level_display);
    }
    // A crate on layer 6 at the stage's middle, with its edit adorners.
    engine::ObjRef<engine::Group> crate() {
        namespace d = engine::display;
        auto obj = d::newGroup(game_->g().ground_dis);
        auto pic = d::newRect(-30, -20, 60, 40, obj);
        pic->setFillColor(200, 140, 60);
        game::leveldata::addEditAdorners(*pic, *obj, "crate");
        auto& f = obj->data<game::leveldata::LevelObject>();
        f.layer = game::leveldata::LevelValue::number(6);
        f.myObject = pic->ref();
        obj->x = 240;
        obj->y = 170;
        return obj;
    }
    // The editor's chrome over the stage, its layers stored.
    std::shared_ptr<game::editor::edit> openEditor() {
        auto chrome = game::require<game::editor::loadEditor>();
        chrome->setLevel("ep_3_lvl_84");
        chrome->build();
        auto ed = game::require<game::editor::edit>();
        ed->storeLayers(game_->g().level_display.get());
        return ed;
    }
    void shot(const std::string& name) {
        game_->app.advanceMs(300);
        const std::string file = testsupport::shotFile(out_, name, GetParam());
        EXPECT_TRUE(game_->app.screenshot(file)) << file;
    }
    std::unique_ptr<testsupport::FreshGame> game_;
    std::string out_;
};

} // namespace edtest
