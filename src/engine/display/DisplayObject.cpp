/*
 * Carries out what display objects share: removal, stacking order, transforms, colours and events.
 * Removal goes through a whole subtree, children before their parent, and tells finalize listeners
 * before an object counts as removed. Transforms are computed afresh from the object's fields and
 * its chain of parents at each call. Listeners form a list per event name, while a slot holds a
 * single callable per name.
 */
#include "engine/display/DisplayObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/display/Group.h"

namespace engine {

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
    if (removed_) return;
    // Detaching may drop the last owning reference, and markRemoved still has to run on this
    // object.
    auto keep = shared_from_this();  // lives to the end of this call
    if (parent_) parent_->detach(this);
    markRemoved();
}

void DisplayObject::markRemoved() {
    if (auto* g = dynamic_cast<Group*>(this)) {
        // Walks a copy, last child first, because finalize listeners may change the group. The
        // removed_ test skips a child that such a listener has already removed.
        const auto kids = g->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (!(*it)->removed_) (*it)->markRemoved();
    }
    // Must run while removed_ is still false: ObjRef reads a removed object as absent, so
    // listeners would get an empty target.
    if (hasEventListener("finalize")) {
        Event e;
        e.name = "finalize";
        e.target = ObjRef<>(this);
        dispatchEvent(e);
    }
    removed_ = true;
    listeners_.clear();  // slots are game fields: cleanGroup clears them
    if (Engine::hasCurrent()) Engine::current().notifyRemoved(*this);
    onRemoved();
}

void DisplayObject::toFront() {
    if (parent_) parent_->moveChild(this, true);
}
void DisplayObject::toBack() {
    if (parent_) parent_->moveChild(this, false);
}

// Read from right to left: the reference point moves to the origin, then scale, rotation and the
// move to (x, y) follow. With reference (5, 0), xScale 2, rotation 90 and position (100, 100),
// local (10, 0) goes to (5, 0), (10, 0), (0, 10) and ends at (100, 110).
Affine DisplayObject::localTransform() const {
    return Affine::translate(x, y) * Affine::rotateDeg(rotation) * Affine::scale(xScale, yScale) *
           Affine::translate(-xReference, -yReference);
}

Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    // Each parent multiplies from the left, so it applies after the maps nearer the object.
    for (const Group* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

// Boxes the four mapped corners, so a turned object gets a larger box: a 10 x 10 square at 45
// degrees is about 14.1 wide.
Bounds DisplayObject::contentBounds() const { return contentTransform().map(localBounds()); }

void DisplayObject::setReferenceOffset(double rx, double ry) {
    // Taken with the old reference, before the fields change, so that the object stays where it is
    // on screen. With xScale 2, no rotation, reference 0 and x = 100, an rx of 5 moves x to 110.
    const Point at = localTransform().apply({rx, ry});
    xReference = rx;
    yReference = ry;
    x = at.x;
    y = at.y;
}

void DisplayObject::setReferencePoint(ReferencePoint where) {
    const Bounds b = localBounds();
    if (b.empty()) {
        setReferenceOffset(0, 0);
        return;
    }
    const Point c = b.center();
    // Starts at the centre; each case replaces only the coordinate that differs from it.
    double rx = c.x, ry = c.y;
    switch (where) {
        case ReferencePoint::Center: break;
        case ReferencePoint::TopLeft: rx = b.xMin; ry = b.yMin; break;
        case ReferencePoint::TopCenter: ry = b.yMin; break;
        case ReferencePoint::TopRight: rx = b.xMax; ry = b.yMin; break;
        case ReferencePoint::CenterLeft: rx = b.xMin; break;
        case ReferencePoint::CenterRight: rx = b.xMax; break;
        case ReferencePoint::BottomLeft: rx = b.xMin; ry = b.yMax; break;
        case ReferencePoint::BottomCenter: ry = b.yMax; break;
        case ReferencePoint::BottomRight: rx = b.xMax; ry = b.yMax; break;
    }
    setReferenceOffset(rx, ry);
}

void DisplayObject::setFillColor(double r, double g, double b, double a) {
    fill_ = {r, g, b, a};
    gradient_.reset();
}

void DisplayObject::setFillGradient(const Color& from, const Color& to, GradientDirection dir) {
    gradient_ = Gradient{from, to, dir};
}

void DisplayObject::setStrokeColor(double r, double g, double b, double a) { stroke_ = {r, g, b, a}; }

bool DisplayObject::addEventListener(const std::string& event, ListenerHandle fn) {
    // A removed object takes no new listeners, since markRemoved has already cleared its lists.
    if (!fn || removed_) return false;
    Listener l{std::move(fn), {}};
    auto& list = listeners_[event];
    for (const Listener& x : list)
        if (x.sameAs(l)) return false;
    list.push_back(std::move(l));
    return true;
}

bool DisplayObject::addEventListener(const std::string& event, ObjRef<> handler) {
    if (!handler || removed_) return false;
    Listener l{nullptr, std::move(handler)};
    auto& list = listeners_[event];
    for (const Listener& x : list)
        if (x.sameAs(l)) return false;
    list.push_back(std::move(l));
    return true;
}

bool DisplayObject::removeEventListener(const std::string& event, const ListenerHandle& fn) {
    auto it = listeners_.find(event);
    if (it == listeners_.end() || !fn) return false;
    return std::erase_if(it->second, [&](const Listener& l) { return l.fn == fn; }) > 0;
}

bool DisplayObject::removeEventListener(const std::string& event, const ObjRef<>& handler) {
    auto it = listeners_.find(event);
    if (it == listeners_.end()) return false;
    // The !l.fn test matters for an empty handler: callable listeners hold an empty object handle,
    // which same would match.
    return std::erase_if(it->second, [&](const Listener& l) { return !l.fn && l.object.same(handler); }) > 0;
}

void DisplayObject::removeEventListeners(const std::string& event) { listeners_.erase(event); }

bool DisplayObject::hasEventListener(const std::string& event) const {
    auto it = listeners_.find(event);
    // Removing the last listener leaves an empty list under the name, so finding the key is not
    // enough.
    return it != listeners_.end() && !it->second.empty();
}

// Calls listeners in the order they were added and stops at the first that returns true. Listeners
// may add or remove others meanwhile: the loop runs over a snapshot, so additions wait for the
// next dispatch, and each entry is looked up again before its call, so removed ones are skipped.
bool DisplayObject::dispatchEvent(Event& event) {
    auto it = listeners_.find(event.name);
    if (it == listeners_.end()) return false;
    // A listener may remove this object, and the loop still reads listeners_ afterwards.
    auto keep = shared_from_this();
    const std::vector<Listener> snapshot = it->second;
    for (const Listener& l : snapshot) {
        auto live = listeners_.find(event.name);
        if (live == listeners_.end()) break;
        if (std::none_of(live->second.begin(), live->second.end(), [&](const Listener& x) { return x.sameAs(l); }))
            continue;
        if (callListener(l, event)) return true;
    }
    return false;
}

bool DisplayObject::callSlot(const std::string& event, Event& e) {
    auto it = slots.find(event);
    if (it == slots.end() || !it->second) return false;
    auto fn = it->second;  // the slot may replace itself while running
    return fn(e);
}

void DisplayObject::clearGameFields() {
    components_.clear();
    props.clear();
    slots.clear();
    name.clear();
    id.clear();
    tween = false;
    _tw = false;
}

} // namespace engine
