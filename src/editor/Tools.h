#pragma once
// Tool selection, the rotation-step and layer highlights, and the slides of
// the bars and pop-outs. Every slide aims at the group's absolute in or out
// position (its place when first slid, plus the offset), so quick double
// taps never leave a bar drifted.
#include <map>
#include <string>

#include "editor/EditorState.h"
#include "engine/display/Group.h"

namespace game::editor {

class edit;

class Tools {
public:
    explicit Tools(edit& owner) : owner_(owner) {}

    void buttonPick(const std::string& tool);
    void rotatePick(const std::string& stepId);
    void toggleLayerBtn(const std::string& id);

    // The pop-out toggles: out when in, in when out (150 ms slides).
    void toggle(Slide s);
    // The tab of a bar: the bar slides, and its pop-outs as the tab rules say.
    void toggleBar(Slide s);
    // The group a slide moves: a bar, or the pop-out that holds its backdrop.
    engine::Group* groupOf(Slide s) const;
    // Forget the recorded home positions (a fresh chrome).
    void reset() { homes_.clear(); }

private:
    void closeIfOut(Slide s);
    void slide(Slide s, double dx, double dy, double outAlpha, double inAlpha);

    edit& owner_;
    std::map<Slide, std::pair<double, double>> homes_;
};

} // namespace game::editor
