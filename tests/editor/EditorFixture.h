#pragma once
// A fresh game with the editor's chrome built for one level name, a stage
// root and layer 6, and input through real hit-testing.
#include <gtest/gtest.h>

#include <string>

#include "editor/Register.h"
#include "editor/edit.h"
#include "editor/loadEditor.h"
#include "engine/Engine.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "support/FreshGame.h"
#include "support/Touches.h"

namespace edtest {

// What the editor handed to tools that are not built, in order.
struct RecordingOutside : game::editor::EditorOutside {
    std::vector<std::string>* calls;
    bool saveResult = true;
    explicit RecordingOutside(std::vector<std::string>* c) : calls(c) {}
    void openJointPopup(engine::Group*, const std::string& which) override { calls->push_back("createGearPop " + which); }
    bool save(const std::string& name) override {
        calls->push_back("save " + name);
        return saveResult;
    }
    void toggleCam(int shown) override { calls->push_back("toggleCam " + std::to_string(shown)); }
    void completeGearPick(engine::Group& t) override { calls->push_back("gear pick " + t.name); }
    void completeLinkPick(engine::Group& t) override { calls->push_back("link pick " + t.name); }
    // A palette row or a copy: a 40 x 40 object, detached, as a builder leaves it.
    engine::Group* loadObj(const game::leveldata::CatalogueRow& row) override {
        calls->push_back("loadObj " + row.name.value_or(""));
        if (!buildObjects) return nullptr;
        auto group = engine::display::newGroup();
        auto pic = engine::display::newRect(-20, -20, 40, 40, group);
        game::leveldata::addEditAdorners(*pic, *group, row.name.value_or(""));
        built.push_back(group);
        return group.get();
    }
    engine::Group* loadDupe(engine::Group& source) override {
        return loadObj(game::leveldata::CatalogueRow{.name = source.name});
    }
    bool buildObjects = true;
    std::vector<engine::ObjRef<engine::Group>> built;
};

class EditorFixture : public ::testing::Test {
protected:
    static constexpr const char* kLevel = "ep_3_lvl_84";

    void SetUp() override {
        game::registerEditor(game::screenServices());
        auto& g = fresh.g();
        g.level_display = engine::display::newGroup();
        g.level_display->name = "level_display";
        g.ground_dis = engine::display::newGroup(g.level_display);
        g.ground_dis->data<game::leveldata::LevelLayer>().layer = 6;
        open();
    }

    // One editor visit: the chrome, then the stage root.
    void open() {
        auto chrome = game::require<game::editor::loadEditor>();
        chrome->setLevel(kLevel);
        chrome->build();
        ed()->setOutside(std::make_unique<RecordingOutside>(&calls));
        ed()->storeLayers(fresh.g().level_display.get());
    }

    std::shared_ptr<game::editor::edit> ed() { return game::require<game::editor::edit>(); }
    std::shared_ptr<game::editor::loadEditor> chrome() { return game::require<game::editor::loadEditor>(); }
    engine::DisplayObject* ctl(const std::string& id) { return ed()->controls().find(id); }
    std::string line(const std::string& name) {
        auto* t = chrome()->line(name);
        return t ? t->text() : "<none>";
    }

    // A 40 x 40 object on the layer, with its move box and ring.
    engine::Group& object(const std::string& name, double x, double y, int layer = 6) {
        auto group = engine::display::newGroup(fresh.g().ground_dis);
        auto pic = engine::display::newRect(-20, -20, 40, 40, group);
        game::leveldata::addEditAdorners(*pic, *group, name);
        group->data<game::leveldata::LevelObject>().layer = game::leveldata::LevelValue::number(layer);
        group->x = x;
        group->y = y;
        return *group;
    }

    void touch(const std::string& phase, double x, double y, long id = 0) {
        testsupport::queueTouch(fresh.app, phase, x, y, id);
        fresh.app.advanceFrames(1);
    }
    void tapAt(double x, double y) {
        touch("began", x, y);
        touch("ended", x, y);
    }
    // A tap event straight to the dispatcher, as the control's listener gets it.
    void tapCb(const std::string& id) {
        engine::DisplayObject* c = ctlAnywhere(id);
        ASSERT_NE(c, nullptr) << id;
        engine::Event e;
        e.name = "tap";
        e.target = c->ref();
        ed()->tapCb(e);
    }
    engine::DisplayObject* ctlAnywhere(const std::string& id) {
        if (auto* c = ctl(id)) return c;
        return fresh.app.find(id);
    }
    // Picking armed, as after the Pick tool's 200 ms.
    void armPick() {
        ed()->buttonPick("pick");
        fresh.app.advanceMs(250);
    }

    testsupport::FreshGame fresh;
    std::vector<std::string> calls;
};

} // namespace edtest
