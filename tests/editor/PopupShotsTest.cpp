// Pictures of the editor's pop-ups (tile, behaviour, colour one- and
// two-colour, joint) at the two window sizes we check by eye, written only
// when SP_SCREENSHOTS names a directory:
//     SP_SCREENSHOTS=/tmp/shots ./sp_tests --gtest_filter='PopupShots*'
#include <gtest/gtest.h>

#include "editor/ConfigPopup.h"
#include "editor/EditorPictures.h"
#include "editor/TilePopup.h"
#include "editor/editPopColorUI.h"
#include "editor/editPopGearUI.h"
#include "leveldata/LevelObject.h"

namespace {

class PopupShots : public edtest::EditorPictures {
protected:
    void SetUp() override {
        EditorPictures::SetUp();
        if (IsSkipped()) return;
        stage(0, 0, 120);
        obj_ = crate();
        openEditor();
        ed()->focuse(obj_.get());
        ed()->state().focusObject = obj_;  // as a pick selects it
    }
    std::shared_ptr<game::editor::edit> ed() { return game::require<game::editor::edit>(); }
    engine::ObjRef<engine::Group> obj_;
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
