/*
 * Lights the editor's tool, rotation-step and layer marks in the control registry and slides the
 * bars and pop-outs. Two tables drive it: one says what moves and how far, the other what a tool
 * closes and lights. Slides run through toggle into slide, which flips an in or out flag in the
 * editor's state and starts a transition to a fixed place. That flag is shared, so a tool choice
 * asks it first and toggles a pop-out only when it is out.
 */
#include "editor/Tools.h"

#include "editor/HandMode.h"
#include "editor/edit.h"
#include "editor/loadEditor.h"
#include "shell/Game.h"
#include "engine/timer/Timer.h"
#include "engine/timer/Transition.h"

namespace game::editor {
namespace {

constexpr double kSlideMs = 150, kArmMs = 200, kGrowMs = 100;
constexpr double kPopOut = 50, kRightPop = 56, kLeftBar = 50, kTopBar = 18, kRightBar = 126;

// Offsets count from the group's home place, and a negative dx goes left: with home x 480, the
// right tab's pop-out slides out to 424 and back to 480.
struct SlideRule {
    Slide slide;
    const char* anchor;  // the registered control whose parent slides
    double dx, dy, outAlpha, inAlpha;
};

// The pop-outs are found through their registered backdrops, the bars by
// their names in the chrome.
constexpr SlideRule kSlides[] = {
    {Slide::Scale, "tabPopBot", kPopOut, 0, 1, 0},        {Slide::Rotation, "tabPopBotRot", kPopOut, 0, 1, 0},
    {Slide::Alpha, "tabPopBotAlp", kPopOut, 0, 1, 0},     {Slide::ZDepth, "zdepthPOP", kPopOut, 0, 1, 0},
    {Slide::Hand, "tabPopBothand", kPopOut, 0, 1, 0},     {Slide::RightPop, "right-tab-pop", -kRightPop, 0, 1, 0},
    {Slide::Left, "slide_left", kLeftBar, 0, 1, 0.6},     {Slide::Top, "slide_top", 0, kTopBar, 1, 0.6},
    {Slide::Right, "slide_right", -kRightBar, 0, 1, 0.6},
};

const SlideRule* ruleOf(Slide s) {
    for (const SlideRule& r : kSlides)
        if (r.slide == s) return &r;
    return nullptr;
}

struct ToolRule {
    const char* tool;
    // An initializer_list only refers to its elements. They live as long as the table because it
    // is aggregate-initialised at namespace scope; a rule assembled inside a function and kept
    // would be left pointing at dead storage.
    std::initializer_list<Slide> closes;
    const char* shown;
    int layeron;  // 1 shown, 0 hidden, -1 unchanged
};

const ToolRule kToolRules[] = {
    {"pick", {Slide::ZDepth, Slide::Rotation, Slide::Scale, Slide::Alpha, Slide::Hand}, "pickon", 0},
    {"move", {Slide::ZDepth, Slide::Alpha, Slide::Rotation, Slide::Scale, Slide::Hand}, "moveon", 0},
    {"rotate", {Slide::ZDepth, Slide::Alpha, Slide::Scale, Slide::Hand}, "rotateon", 0},
    {"scale", {Slide::ZDepth, Slide::Alpha, Slide::Rotation, Slide::Hand}, "scaleon", 0},
    {"alpha", {Slide::ZDepth, Slide::Scale, Slide::Rotation, Slide::Hand}, "alphaon", 0},
    {"layer", {Slide::ZDepth, Slide::Alpha, Slide::Rotation, Slide::Scale, Slide::Hand}, nullptr, 1},
    {"zdepth", {Slide::Alpha, Slide::Rotation, Slide::Scale, Slide::Hand}, "zdepthon", 0},
    {"hand", {Slide::ZDepth, Slide::Alpha, Slide::Rotation, Slide::Scale}, nullptr, -1},
};

} // namespace

// The three bars are looked up by name in the chrome, while a pop-out is the parent of its
// registered backdrop. Null when the anchor is not registered, and slide then leaves both group
// and flag alone.
engine::Group* Tools::groupOf(Slide s) const {
    const SlideRule* rule = ruleOf(s);
    if (!rule) return nullptr;
    if (s == Slide::Left || s == Slide::Top || s == Slide::Right) return require<loadEditor>()->bar(rule->anchor);
    engine::DisplayObject* anchor = owner_.controls().find(rule->anchor);
    return anchor ? anchor->parent() : nullptr;
}

// Clears the tool marks first, then applies the rule of that name. A name without a rule still
// loses the marks, but pop-outs and pickArmed stay as they were.
void Tools::buttonPick(const std::string& tool) {
    const ControlRegistry& c = owner_.controls();
    for (const char* id : {"pickon", "moveon", "rotateon", "scaleon", "alphaon", "zdepthon"}) c.hide(id);
    c.show("layer");
    c.show("zdepth");
    for (const ToolRule& rule : kToolRules) {
        if (tool != rule.tool) continue;
        for (Slide s : rule.closes) closeIfOut(s);
        if (rule.shown) c.show(rule.shown);
        if (tool == "zdepth") c.hide("zdepth");
        if (rule.layeron >= 0) c.setShown("layeron", rule.layeron == 1);
        if (tool == "pick") {
            // Not cancelled by a later tool: a Move chosen within 200 ms still
            // ends armed (kept as the tool always behaved).
            std::weak_ptr<edit> weak = owner_.selfAs<edit>();
            // The timer holds a weak pointer, so it does not keep the editor alive and arms
            // nothing once the editor is gone.
            engine::timer::performWithDelay(kArmMs, [weak](engine::TimerEvent&) {
                if (auto self = weak.lock(); self && !self->dead()) self->state().pickArmed = true;
            });
        } else {
            owner_.state().pickArmed = false;
        }
        return;
    }
}

void Tools::rotatePick(const std::string& stepId) {
    const ControlRegistry& c = owner_.controls();
    for (const char* id : {"1degon", "15degon", "45degon", "90degon"}) c.hide(id);
    if (stepId == "1deg" || stepId == "15deg" || stepId == "45deg" || stepId == "90deg") c.show(stepId + "on");
}

void Tools::toggleLayerBtn(const std::string& id) {
    const ControlRegistry& c = owner_.controls();
    // The loop runs on after the match, because the highlights of later layers still have to be
    // hidden.
    for (int n = 1; n <= 7; ++n) {
        const std::string button = "layer-" + std::to_string(n);
        engine::DisplayObject* on = c.find(button + "on");
        if (!on) continue;
        if (id != button) {
            on->isVisible = false;
            continue;
        }
        on->isVisible = true;
        on->toFront();
        // The full scale is read before it is changed, as it is the target of the growth: a scale
        // of 1 drops to 0.1 and returns to 1 in 100 ms.
        const double sx = on->xScale, sy = on->yScale;
        on->xScale = sx / 10;
        on->yScale = sy / 10;
        engine::TransitionParams grow;
        grow.xScale = sx;
        grow.yScale = sy;
        grow.time = kGrowMs;
        engine::transition::to(on->ref(), grow);
        owner_.state().editLayer = n;
        engine::DisplayObject* title = c.find("txtLayer");
        engine::DisplayObject* base = c.find(button);
        if (title && base) owner_.setTitle(*title, base->name);
    }
}

void Tools::closeIfOut(Slide s) {
    // The test matters because toggle would bring a group that is in back out.
    if (owner_.state().isOut(s)) toggle(s);
}

void Tools::slide(Slide s, double dx, double dy, double outAlpha, double inAlpha) {
    engine::Group* group = groupOf(s);
    if (!group) return;
    // try_emplace keeps the first recorded place, so a slide begun while another is still running
    // does not take a halfway position for home.
    auto home = homes_.try_emplace(s, group->x, group->y).first->second;
    int& state = owner_.state().slide(s);
    state = state == 1 ? 0 : 1;
    const bool out = state == 1;
    engine::TransitionParams p;
    p.x = home.first + (out ? dx : 0);
    p.y = home.second + (out ? dy : 0);
    p.alpha = out ? outAlpha : inAlpha;
    p.time = kSlideMs;
    engine::transition::to(group->ref(), p);
}

void Tools::toggle(Slide s) {
    const SlideRule* rule = ruleOf(s);
    if (!rule) return;
    slide(s, rule->dx, rule->dy, rule->outAlpha, rule->inAlpha);
    if (s != Slide::Hand) return;
    // Read after slide has flipped the flag, so the buttons and the hand mode follow the new side.
    const bool out = owner_.state().isOut(Slide::Hand);
    owner_.controls().setShown("hand", !out);
    owner_.controls().setShown("handon", out);
    owner_.hand().moveActive(out ? "on" : "off");
}

void Tools::toggleBar(Slide s) {
    toggle(s);
    if (s == Slide::Right) toggle(Slide::RightPop);
    if (s != Slide::Left) return;
    const ControlRegistry& c = owner_.controls();
    if (owner_.state().isOut(Slide::Left)) {
        const std::pair<Slide, const char*> pops[] = {
            {Slide::Rotation, "rotateon"}, {Slide::Scale, "scaleon"}, {Slide::Alpha, "alphaon"}, {Slide::ZDepth, "zdepthon"}};
        // With the left bar coming out, a pop-out returns if its tool is still marked: "scaleon"
        // shown brings the scale pop-out back. One already out is skipped, since toggling would
        // close it.
        for (const auto& [pop, mark] : pops)
            if (!owner_.state().isOut(pop) && c.isShown(mark)) toggle(pop);
    } else {
        for (Slide pop : {Slide::Scale, Slide::Rotation, Slide::Alpha, Slide::ZDepth}) closeIfOut(pop);
    }
}

} // namespace game::editor
