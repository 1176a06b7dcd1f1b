#pragma once
// The behaviour pop-up (createConfigPOP of edit): seven rows, each stepping
// through its own list, for the selected object's camera, mode, sender and
// listener ids, score value, event and damage reaction. Each row starts at
// the value it shows, so opening and confirming changes nothing.
#include <string>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/runtime/Event.h"

namespace game::editor {

class edit;

// One row's list and where in it the row stands (from 0).
struct BehaviourRow {
    std::string shown;
    int position = 0;
    engine::ObjRef<engine::Text> text;
};

class ConfigPopup {
public:
    explicit ConfigPopup(edit& owner) : owner_(owner) {}

    // Works on the selection; refused while a pop-up or list is open and in hand mode.
    void createConfigPOP();
    bool tap(engine::Event& event);
    bool isOpen() const { return static_cast<bool>(pop_); }
    bool holds(const engine::Group& obj) const { return object_.get() == &obj; }
    // Closes without writing anything (the selection may be going away).
    void cancel();
    // The rows' shown values, top to bottom (for the status of a test).
    std::vector<std::string> shownValues() const;

private:
    void buildRows(engine::Group& pop, const engine::ListenerHandle& tap);
    void step(std::size_t row, int delta);
    void confirm();
    void close();

    edit& owner_;
    engine::ObjRef<engine::Group> pop_;
    engine::ObjRef<engine::Group> object_;
    std::vector<BehaviourRow> rows_;
};

} // namespace game::editor
