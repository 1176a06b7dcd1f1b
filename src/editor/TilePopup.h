#pragma once
// The tile pop-up (createTilePOP, tileEvent of edit): horizontal or vertical
// tiling and the copy counts for the next static object the editor builds,
// written into the editor's TileState.
#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/runtime/Event.h"

namespace game::editor {

class edit;

class TilePopup {
public:
    explicit TilePopup(edit& owner) : owner_(owner) {}

    // Refused while a pop-up or list is open and in hand mode.
    void createTilePOP();
    bool tileEvent(engine::Event& event);
    bool isOpen() const { return static_cast<bool>(pop_); }
    // Takes the pop-up down as cancel does.
    void cancel();

private:
    void close();
    void chooseHorizontal();
    void chooseVertical();
    void choose(const engine::ObjRef<>& off, const engine::ObjRef<>& on, const engine::ObjRef<>& otherOff,
                const engine::ObjRef<>& otherOn, bool& chosen, bool& otherChosen);
    void step(int& count, int delta, engine::Text* text);

    edit& owner_;
    engine::ObjRef<engine::Group> pop_;
    engine::ObjRef<engine::Text> hText_, vText_;
    engine::ObjRef<> hOff_, hOn_, vOff_, vOn_;
};

} // namespace game::editor
