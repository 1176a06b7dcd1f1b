// Pictures of the editor's chrome, closed and opened, and of placed objects, at the two window
// sizes we check by eye, written only when SP_SCREENSHOTS names a directory:
//     SP_SCREENSHOTS=/tmp/shots ./sp_tests --gtest_filter='EditorShots*'
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/EditorPictures.h"
#include "editor/loadObject.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "leveldata/editorData.h"

namespace {

using EditorShots = edtest::EditorPictures;

// The closed picture is taken before any tab is tapped. Taps then go straight to the dispatcher,
// and the crate goes to pickObject as a tap target, so no hit-testing is involved.
TEST_P(EditorShots, ChromeClosedAndOpen) {
    stage(0, 0, 120);
    auto obj = crate();
    auto ed = openEditor();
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
    // Picking is armed only after the Pick tool's 200 ms, so pickObject must not be called before
    // this wait.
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
    stage(40, 40, 70);
    // stage() leaves the layer number unset, so it is given here, before openEditor() hands the
    // level's display to storeLayers.
    game_->g().ground_dis->data<game::leveldata::LevelLayer>().layer = 6;
    auto ed = openEditor();
    const struct {
        const char* category;
        const char* name;
        double x, y;
    } rows[] = {{"link", "ChainAndRivit", 60, 90},      {"gears", "gearObj_wood_lrg", 150, 80},
                {"collision", "square", 250, 80},       {"collision", "circle", 350, 80},
                {"collision", "line", 420, 80},         {"collision", "curve 25seg", 90, 230},
                {"spawn objects", "grey_bomb", 200, 230}, {"bamboo", "Plat_Supports_Short", 300, 230},
                {"mover", "mover", 400, 230}};
    auto data = game::require<game::leveldata::editorData>();
    for (const auto& r : rows) {
        const auto list = data->getLevelObjests(r.category);
        // A catalogue row's name is optional. A row without one compares unequal and is passed
        // over.
        const auto row = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.name == r.name; });
        ASSERT_NE(row, list.end()) << r.name << " is no row of " << r.category;
        engine::Group* obj = game::require<game::editor::loadObject>()->loadObj(*row);
        ASSERT_NE(obj, nullptr) << r.name;
        ed->outside().addObjectToLevel(*obj);
        // The position is written after addObjectToLevel because placing puts the object at the
        // view centre.
        obj->x = r.x;
        obj->y = r.y;
    }
    shot("editor-placed");
}

// Each test runs once per checked window size. GetParam() gives that size to SetUp for the game
// window and to shot() for the picture's file name.
INSTANTIATE_TEST_SUITE_P(Windows, EditorShots, testsupport::shotWindows(), testsupport::shotWindowName);

} // namespace
