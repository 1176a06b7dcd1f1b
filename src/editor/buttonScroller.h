#pragma once
// The two list modules: the button list (Episodes, Levels, "Level Objects")
// over the stage, whose rows go to tapFromBar of edit, and the object
// palette in the right bar, whose rows are built and placed on the level.
#include <string>
#include <vector>

#include "editor/ScrollList.h"
#include "engine/modules/Module.h"

namespace game::editor {

class buttonScroller : public engine::Module {
public:
    static constexpr const char* kName = "buttonScroller";

    buttonScroller() : list_(ListKind::Buttons) {}
    void init();
    engine::ObjRef<engine::Group> createButtonScroller(const std::string& title, std::vector<ListRow> rows);
    // Closes the list; closing one clears popupOpen. Nothing when none is shown.
    void exit();
    ScrollList& list() { return list_; }

private:
    ScrollList list_;
};

class objectScroller : public engine::Module {
public:
    static constexpr const char* kName = "objectScroller";

    objectScroller() : list_(ListKind::Palette) {}
    void init();
    // The palette's base group, rows laid out from the "layer-1" button.
    engine::ObjRef<engine::Group> createButtonScroller(const std::string& title, std::vector<ListRow> rows);
    // Closes the palette; popupOpen is left as it is.
    void exit();
    // A copy of obj placed at the view centre on the edit layer and selected;
    // false when nothing was built.
    bool dupeObject(engine::Group& obj);
    ScrollList& list() { return list_; }

private:
    ScrollList list_;
};

} // namespace game::editor
