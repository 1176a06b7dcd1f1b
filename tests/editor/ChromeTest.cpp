// The chrome right after new: which controls show, where each sits, the
// start locks and the status lines; and a second visit that starts fresh.
#include "editor/ChromeFields.h"
#include "editor/EditorState.h"
#include "editor/Tools.h"
#include "editor/EditorFixture.h"

namespace edtest {
namespace {

using game::editor::Slide;

// Adds nothing to the fixture; TEST_F takes the suite name from a class, so this gives the chrome
// tests their own.
class Chrome : public EditorFixture {};

// Checks each listed control for its visibility and for the name of its direct parent group. Where
// a control has an "on" twin, the plain image is the one shown at the start and the twin is
// hidden; the exception among the degree buttons is 15degon, which starts shown.
TEST_F(Chrome, RegisteredControlsStartAsTabled) {
    const struct {
        const char* id;
        bool shown;
        const char* group;
    } rows[] = {
        {"pick", true, "slide_left"},       {"pickon", false, "slide_left"},   {"move", true, "slide_left"},
        {"moveon", false, "slide_left"},    {"rotateon", false, "slide_left"}, {"scaleon", false, "slide_left"},
        {"alphaon", false, "slide_left"},   {"layer", true, "slide_left"},     {"layeron", false, "slide_left"},
        {"zdepth", true, "slide_left"},     {"zdepthon", false, "slide_left"}, {"lock", true, "slide_left"},
        {"lockon", false, "slide_left"},    {"hand", true, "slide_left"},      {"handon", false, "slide_left"},
        {"1deg", true, "slide_left_pop_rot"}, {"1degon", false, "slide_left_pop_rot"},
        {"15degon", true, "slide_left_pop_rot"}, {"45degon", false, "slide_left_pop_rot"},
        {"90degon", false, "slide_left_pop_rot"}, {"tabPopBot", true, "slide_left_pop_scale"},
        {"tabPopBotAlp", true, "slide_left_pop_alpha"}, {"tabPopBothand", true, "slide_left_pop_hand"},
        {"zdepthPOP", true, "slide_left_pop_zdepth"}, {"right-tab-pop", true, "slide_right"},
        {"txtLayer", true, "slide_right"},  {"currentLayer", false, "slide_right"}, {"MovedTo", false, "slide_right"},
        {"top-tab", true, "slide_top"},     {"link_A", false, "editor_display"}, {"link_B", false, "editor_display"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        engine::DisplayObject* c = ctl(r.id);
        // The ASSERT ends the test on a missing id, so the lines below may dereference the
        // pointer.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->isVisible, r.shown);
        ASSERT_NE(c->parent(), nullptr);
        EXPECT_EQ(c->parent()->name, r.group);
    }
}

// Row 6 is the one without a lock because a fresh state has editLayer 6, as the second-visit test
// checks.
TEST_F(Chrome, LayerRowsLockAllButSix) {
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const std::string num = std::to_string(n);
        EXPECT_EQ(ctl("lock-" + num)->isVisible, n != 6);
        EXPECT_TRUE(ctl("layer-" + num)->isVisible);
        EXPECT_FALSE(ctl("layer-" + num + "on")->isVisible);
        EXPECT_FALSE(ctl("insert-" + num)->isVisible);
    }
    // The marker starts where a row 0 would be, so row n lies 24 * n below it; row 1 is one step
    // down.
    EXPECT_EQ(ctl("currentLayer")->y, ctl("layer-1")->y - 24) << "one row step above row 1";
    EXPECT_EQ(ctl("layer-2")->y - ctl("layer-1")->y, 24);
}

TEST_F(Chrome, BarsClosedAndPopOutsClear) {
    auto display = chrome()->getDisplay();
    ASSERT_TRUE(display);
    EXPECT_EQ(display->name, "editor_display");
    EXPECT_NE(display->parent(), fresh.g().level_display.get()) << "the chrome does not pan with the level";
    const struct {
        const char* anchor;
        double alpha;
    } groups[] = {{"pick", 0.6},         {"top-tab", 0.6},       {"right-tab", 0.6},   {"tabPopBot", 0},
                  {"tabPopBotRot", 0},   {"tabPopBotAlp", 0},    {"tabPopBothand", 0}, {"zdepthPOP", 0},
                  {"right-tab-pop", 0}};
    // A bar has no id of its own here, so it is reached as the parent of a control known to sit on
    // it. Closed bars stay faintly visible at 0.6, while the pop-outs are fully clear at 0.
    for (const auto& gr : groups) {
        SCOPED_TRACE(gr.anchor);
        EXPECT_DOUBLE_EQ(ctlAnywhere(gr.anchor)->parent()->alpha, gr.alpha);
    }
    // A search of the display's direct children for "slide_right" finds the bar.
    engine::DisplayObject* found = nullptr;
    // The name alone does not settle which group is meant: right-tab-pop also sits in a group
    // named slide_right, yet its parent has alpha 0 and the parent of right-tab 0.6. The first
    // match is kept, so the order of the children decides.
    for (const auto& c : display->children())
        if (c->name == "slide_right" && !found) found = c.get();
    EXPECT_EQ(found, ctlAnywhere("right-tab")->parent());
    EXPECT_EQ(chrome()->bar("slide_right"), found);
}

TEST_F(Chrome, StatusLinesStartEmptyWithTheLevelName) {
    EXPECT_EQ(line("MODE"), "");
    EXPECT_EQ(line("OBJ"), "");
    EXPECT_EQ(line("LAYER"), "");
    EXPECT_EQ(line("LVL"), kLevel);
    chrome()->updateObjectText("layer", "Layer(6)");
    EXPECT_EQ(line("LAYER"), "Layer(6)");
    // The cast holds only while txtLayer is a Text object.
    EXPECT_EQ(static_cast<engine::Text*>(ctl("txtLayer"))->text(), "") << "never the panel title";
    chrome()->updateObjectText("other", "x");
    // No object has been selected in this test, so the call takes the path without a focus and
    // wipes the "Layer(6)" written above.
    ed()->updateFocuseText("obj", "Pos: 1*2");
    EXPECT_EQ(line("LAYER"), "") << "nothing focused empties the LAYER line";
}

TEST_F(Chrome, EveryTappedControlRecordsItsListener) {
    for (const char* id : {"pick", "left-tab", "load", "layer-3", "toggleLock-3", "loadobjon", "link_A"}) {
        SCOPED_TRACE(id);
        engine::DisplayObject* c = ctlAnywhere(id);
        ASSERT_NE(c, nullptr);
        // An object with the id link_A can turn up that carries no ChromeControl, so the search is
        // repeated for one that does. front() relies on at least one such object being there.
        if (c->id == "link_A" && !c->findData<game::editor::ChromeControl>()) c = fresh.app.findAll([](const auto& o) {
            return o.id == "link_A" && o.template findData<game::editor::ChromeControl>();
        }).front();
        const auto* f = c->findData<game::editor::ChromeControl>();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->iHasEvent);
        EXPECT_TRUE(f->listenerFunc);
    }
}

// Dirties the editor state in several places, drops the display and opens again. Each value set
// here differs from its start value, so a field carried over from the first visit would show.
TEST_F(Chrome, ASecondVisitStartsFresh) {
    ed()->state().editLayer = 3;
    ed()->state().popupOpen = true;
    ed()->tools().toggleBar(Slide::Left);
    // Lets the slide run to its end, so the left bar is really out before the display goes.
    fresh.app.advanceMs(200);
    ed()->state().tile.active = true;
    chrome()->getDisplay()->removeSelf();
    open();
    const auto& s = ed()->state();
    EXPECT_EQ(s.editLayer, 6);
    EXPECT_FALSE(s.popupOpen);
    EXPECT_FALSE(s.tile.active);
    EXPECT_FALSE(s.isOut(Slide::Left));
    // A bar that is out has alpha 1, so 0.6 shows that the new bar is closed in the picture as
    // well as in the state.
    EXPECT_DOUBLE_EQ(ctl("pick")->parent()->alpha, 0.6);
    EXPECT_TRUE(ctl("15degon")->isVisible);
}

} // namespace
} // namespace edtest
