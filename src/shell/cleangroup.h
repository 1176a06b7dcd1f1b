#pragma once
// Every group the game makes dismantles its children one by one, stripping
// their listeners, before it removes itself; cleanGroup destroys a whole tree
// from the leaves up and clears every game field on the way. Loading the
// module installs the group class as the engine's group constructor and the
// same remove-child on the stage.
#include "engine/display/Group.h"
#include "engine/modules/Module.h"

namespace game {

class cleangroup : public engine::Module {
public:
    static constexpr const char* kName = "cleangroup";
    cleangroup();
};

// A group made by newCleanGroup.
class CleanGroup : public engine::Group {
public:
    // Shrinks each child (last first), strips its five listeners and removes it,
    // then removes the group.
    void removeSelf() override;
    // Shrinks the child, strips its touch listener only, and removes it.
    void remove(long i) override;
    void remove(engine::DisplayObject* obj) override;
};

// The game's group constructor (also the engine's, once the module is loaded).
engine::ObjRef<engine::Group> newCleanGroup(engine::Parent parent = {});

// Destroys obj and everything in it, last child first, clearing game fields.
// Absent objects do nothing.
void cleanGroup(engine::DisplayObject* obj);
template <class T>
void cleanGroup(const engine::ObjRef<T>& obj) {
    cleanGroup(obj.get());
}

// The five kinds of listener an object may handle in its own slots, in the
// order they are stripped.
inline constexpr const char* kStrippedEvents[] = {"touch", "tap", "collision", "sprite", "enterFrame"};
// Unregisters obj for the event and clears its slot, where it has the slot.
void stripListener(engine::DisplayObject& obj, const char* event);
// Multiplies both scales by 0.1.
void shrink(engine::DisplayObject& obj);

} // namespace game
