#pragma once
// The editor chrome (table loadEditor): the left tool bar with five
// pop-outs, the top bar with the load, play and save commands and the status
// lines, the right bar with the layer panel, and the link buttons. It builds
// them and owns the status lines; every command goes to edit.
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/modules/Module.h"

namespace game::editor {

class ChromeKit;

class loadEditor : public engine::Module {
public:
    static constexpr const char* kName = "loadEditor";

    engine::ObjRef<engine::Group> getDisplay() const { return display_; }
    void setLevel(const std::string& name) { level_ = name; }
    const std::string& levelName() const { return level_; }
    void setLevelText(const std::string& text);
    // "mode", "obj" or "layer"; any other kind changes nothing.
    void updateObjectText(const std::string& kind, const std::string& text);
    // new: builds the whole chrome afresh (and the editor's state with it).
    void build();
    // One bar or pop-out group; any other kind gives an empty group.
    engine::ObjRef<engine::Group> renderSlide(ChromeKit& kit, const std::string& kind);

    engine::Text* line(const std::string& name) const;
    // The first direct child of the display with that name: "slide_right"
    // finds the right bar, never the layer panel inside it.
    engine::Group* bar(const std::string& name) const;

private:
    void statusLines(engine::Group& top);
    void moverButtons(ChromeKit& kit);

    engine::ObjRef<engine::Group> display_;
    std::string level_;
    engine::ObjRef<engine::Text> mode_, obj_, layer_, lvl_;
};

} // namespace game::editor
