/*
 * Builds the editor's bars, pop-outs, status lines and mover buttons under one display group.
 * build makes that group, or reuses it if it has not been removed, has renderSlide fill a group
 * for each bar and pop-out, and keeps refs to the status texts. setLevelText and updateObjectText
 * later write through those refs, while line and bar find the built parts by name.
 */
#include "editor/loadEditor.h"

#include "editor/ChromeKit.h"
#include "editor/ChromeLeft.h"
#include "editor/ChromeRight.h"
#include "editor/edit.h"
#include "engine/display/Display.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/main.h"

namespace game::editor {
namespace {

constexpr double kBarAlpha = 0.6;

struct Slot {
    const char* kind;
    const char* name;
};

constexpr Slot kLeftPops[] = {{"left-tab-pop-scale", "slide_left_pop_scale"},
                              {"left-tab-pop-rot", "slide_left_pop_rot"},
                              {"left-tab-pop-alp", "slide_left_pop_alpha"},
                              {"left-tab-pop-hand", "slide_left_pop_hand"},
                              {"left-tab-pop-zdepth", "slide_left_pop_zdepth"}};

// An unset ref is skipped, so text sent before the first build is dropped.
void setLine(const engine::ObjRef<engine::Text>& line, const std::string& text) {
    if (line) updateText(*line, text);
}

} // namespace

// buildLeft gets the first try at the kind, and buildRight is asked when it returns false; both
// work on the same group.
engine::ObjRef<engine::Group> loadEditor::renderSlide(ChromeKit& kit, const std::string& kind) {
    auto group = engine::display::newGroup();
    if (!buildLeft(kit, *group, kind)) buildRight(kit, *group, kind);
    return group;
}

void loadEditor::build() {
    if (!display_ || display_->isRemoved()) {
        display_ = engine::display::newGroup();
        display_->name = "editor_display";
    }
    display_->toFront();
    auto editor = require<edit>();
    editor->init();
    if (auto sprite = editor->getSprite()) {
        display_->insert(sprite);
        sprite->x = 16;
        sprite->y = 160;
    }
    // The sheet cache does not outlive the teardowns: asked again each visit.
    ChromeKit kit(require<LG>()->getImageSheet("is_editorSprites"), *editor);
    // Pop-outs pass alpha 0 and behind, so they start invisible and lie beneath the controls of
    // the bar that holds them.
    auto place = [&](engine::Group& into, const char* kind, const char* name, double alpha, bool behind) {
        auto g = renderSlide(kit, kind);
        g->name = name;
        g->alpha = alpha;
        into.insert(g);
        if (behind) g->toBack();
        return g;
    };
    auto left = place(*display_, "left-tab", "slide_left", kBarAlpha, false);
    for (const Slot& s : kLeftPops) place(*left, s.kind, s.name, 0, true);
    auto top = place(*display_, "top-tab", "slide_top", kBarAlpha, false);
    statusLines(*top);
    auto right = place(*display_, "right-tab", "slide_right", kBarAlpha, false);
    place(*right, "right-tab-pop", "slide_right", 0, true);
    // lvl_ is created in statusLines, so this has to come after it.
    setLine(lvl_, level_.empty() ? "level:" : level_);
    buildLinkButtons(kit, *display_);
    moverButtons(kit);
}

void loadEditor::statusLines(engine::Group& top) {
    auto text = [&](const std::string& name, double x, double y, double size, const std::string& initial) {
        auto t = newRetinaText({.text = initial, .x = x, .y = y, .size = size, .parent = &top});
        t->name = name;
        return t;
    };
    mode_ = text("MODE", 150, 20, 10, "");
    obj_ = text("OBJ", 330, 20, 10, "");
    layer_ = text("LAYER", 330, 32, 10, "");
    lvl_ = text("LVL", 120, -9, 8, "level:");
}

// These go straight into the display rather than into a bar, and start hidden.
void loadEditor::moverButtons(ChromeKit& kit) {
    const struct {
        const char *id, *frame;
        double x;
    } movers[] = {{"mover_pluse", "btn-add-on", 200}, {"mover_min", "btn-sub-on", 240}, {"mover_set", "btn-rightArrow-on", 280}};
    for (const auto& m : movers)
        kit.add(*display_, {.frame = m.frame, .id = m.id, .x = m.x, .y = 306, .hidden = true});
}

// Changes the shown text but not level_, so a later build goes back to the name from setLevel.
void loadEditor::setLevelText(const std::string& text) { setLine(lvl_, text); }

void loadEditor::updateObjectText(const std::string& kind, const std::string& text) {
    if (kind == "mode") setLine(mode_, text);
    else if (kind == "obj") setLine(obj_, text);
    else if (kind == "layer") setLine(layer_, text);
}

// Takes the upper-case names given in statusLines, not the lower-case kinds of updateObjectText.
engine::Text* loadEditor::line(const std::string& name) const {
    if (name == "MODE") return mode_.get();
    if (name == "OBJ") return obj_.get();
    if (name == "LAYER") return layer_.get();
    if (name == "LVL") return lvl_.get();
    return nullptr;
}

engine::Group* loadEditor::bar(const std::string& name) const {
    if (!display_) return nullptr;
    // The first match ends the search, even if it is not a group and the cast gives null.
    for (const auto& child : display_->children())
        if (child->name == name) return dynamic_cast<engine::Group*>(child.get());
    return nullptr;
}

} // namespace game::editor
