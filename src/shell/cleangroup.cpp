/*
 * Takes display objects apart in a fixed order: shrink, strip listeners, remove. Once the module
 * is loaded, groups from the engine's factory and removals on the stage follow it too. cleanGroup
 * goes through a tree by recursion and empties a group before it removes the group itself.
 */
#include "shell/cleangroup.h"

#include "engine/Engine.h"
#include "engine/display/Display.h"

namespace game {

using engine::DisplayObject;
using engine::Engine;

void shrink(DisplayObject& obj) {
    obj.xScale *= 0.1;
    obj.yScale *= 0.1;
}

void stripListener(DisplayObject& obj, const char* event) {
    if (!obj.slots.count(event)) return;
    const engine::ObjRef<> self(&obj);
    // enterFrame listeners are registered with the runtime, the others with the object itself. The
    // string_view makes this compare text; two char pointers would compare addresses.
    if (std::string_view(event) == "enterFrame") Engine::current().runtime().removeEventListener(event, self);
    else obj.removeEventListener(event, self);
    obj.slots.erase(event);
}

namespace {
void stripAll(DisplayObject& obj) {
    for (const char* e : kStrippedEvents) stripListener(obj, e);
}

void removeChild(DisplayObject* child) {
    if (!child) return;
    // Keeps the object alive to the end of the function, since removal may drop its last other
    // owner.
    auto keep = child->shared_from_this();
    shrink(*child);
    stripListener(*child, "touch");
    child->removeSelf();
}
} // namespace

cleangroup::cleangroup() {
    Engine& e = Engine::current();
    e.setGroupFactory([] { return std::make_shared<CleanGroup>(); });
    e.stage().removeChildHook = removeChild;
}

void CleanGroup::removeSelf() {
    if (isRemoved()) return;
    auto keep = shared_from_this();
    // Counting down leaves the positions still to be visited unchanged as children go.
    for (long i = numChildren(); i >= 1; --i) {
        DisplayObject* c = child(i);
        if (!c) continue;
        auto hold = c->shared_from_this();
        shrink(*c);
        stripAll(*c);
        c->removeSelf();
    }
    Group::removeSelf();
}

void CleanGroup::remove(long i) { removeChild(child(i)); }

void CleanGroup::remove(DisplayObject* obj) {
    // An object that sits in another group is left alone.
    if (obj && obj->parent() == this) removeChild(obj);
}

engine::ObjRef<engine::Group> newCleanGroup(engine::Parent parent) {
    return engine::display::adopt(std::static_pointer_cast<engine::Group>(std::make_shared<CleanGroup>()), parent);
}

void cleanGroup(DisplayObject* obj) {
    if (!obj || obj->isRemoved()) return;
    auto keep = obj->shared_from_this();
    if (auto* g = dynamic_cast<engine::Group*>(obj)) {
        while (g->numChildren() > 0) {
            DisplayObject* last = g->child(g->numChildren());
            cleanGroup(last);
            if (g->numChildren() > 0 && g->child(g->numChildren()) == last) break;  // could not be removed
        }
    }
    shrink(*obj);
    stripAll(*obj);
    obj->clearGameFields();
    obj->removeSelf();
}

} // namespace game
