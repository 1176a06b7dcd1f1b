/*
 * Keeps a group's ordered child list, in which a later child is drawn over an earlier one.
 * Inserting moves an object out of its old parent first, so it sits in one list at a time and its
 * parent pointer matches that list. Removal goes through the child's removeSelf, while the stage
 * can hand it to a hook instead.
 */
#include "engine/display/Group.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/display/detail/Renderer.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
bool isAncestorOrSelf(const DisplayObject* maybeAncestor, const DisplayObject* obj) {
    for (const DisplayObject* p = obj; p; p = p->parent())
        if (p == maybeAncestor) return true;
    return false;
}
} // namespace

void Group::insert(DisplayObject* obj) { insert(numChildren() + 1, obj); }

void Group::insert(long i, DisplayObject* obj) {
    // Refusing an ancestor, or the group itself, keeps the tree free of cycles, which would make
    // the walks up and down it endless.
    if (!obj || obj->isRemoved() || isRemoved() || isAncestorOrSelf(obj, this)) return;
    // The old parent's list may hold the last owning pointer, so this one keeps obj alive across
    // detach.
    auto keep = obj->shared_from_this();
    if (obj->parent_) obj->parent_->detach(obj);
    // Counted after detach: moving a child within a group of 3 leaves n = 2, so a requested index
    // of 4 is clamped to 3, the top.
    const long n = numChildren();
    i = std::clamp(i, 1L, n + 1);
    children_.insert(children_.begin() + (i - 1), keep);
    obj->parent_ = this;
}

void Group::remove(long i) {
    if (DisplayObject* c = child(i)) c->removeSelf();
}

void Group::remove(DisplayObject* obj) {
    if (obj && obj->parent() == this) obj->removeSelf();
}

DisplayObject* Group::child(long i) const {
    if (i < 1 || i > numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(i - 1)].get();
}

long Group::indexOf(const DisplayObject* obj) const {
    for (std::size_t k = 0; k < children_.size(); ++k)
        if (children_[k].get() == obj) return static_cast<long>(k) + 1;
    return 0;
}

void Group::detach(DisplayObject* obj) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == obj; });
    if (it == children_.end()) return;
    // Cleared before the erase, which may destroy obj.
    obj->parent_ = nullptr;
    children_.erase(it);
}

void Group::moveChild(DisplayObject* obj, bool toTop) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == obj; });
    if (it == children_.end()) return;
    auto keep = *it;
    children_.erase(it);
    if (toTop) children_.push_back(keep);
    else children_.insert(children_.begin(), keep);
}

Bounds Group::localBounds() const {
    // Hidden and transparent children count too.
    Bounds b;
    for (const auto& c : children_) b.add(c->localTransform().map(c->localBounds()));
    return b;
}

void Group::draw(RenderContext& rc, const Affine& toPixels, double alphaIn) const {
    for (const auto& c : children_) {
        // A skipped group takes its whole subtree with it.
        if (!c->isVisible || c->alpha <= 0) continue;
        const Affine m = toPixels * c->localTransform();
        // A mask clips to its transformed box: the software renderer has no
        // blend mode that could apply the mask's pixels.
        const Mask* mask = c->mask() ? &*c->mask() : nullptr;
        if (mask) {
            // The mask is centred on (maskX, maskY): width 100, maskScaleX 2 and maskX 10 clip
            // from -90 to 110.
            const double w = mask->width * mask->maskScaleX, h = mask->height * mask->maskScaleY;
            rc.pushClip(m.map(Bounds::of(mask->maskX - w / 2, mask->maskY - h / 2, mask->maskX + w / 2,
                                         mask->maskY + h / 2)));
        }
        // Alpha multiplies down the tree, and a value above 1 counts as 1.
        c->draw(rc, m, alphaIn * std::min(1.0, c->alpha));
        if (mask) rc.popClip();
    }
}

void Stage::remove(long i) {
    // With a hook set, removing the child is left entirely to it.
    if (removeChildHook) {
        if (DisplayObject* c = child(i)) removeChildHook(c);
        return;
    }
    Group::remove(i);
}

void Stage::remove(DisplayObject* obj) {
    if (!obj || obj->parent() != this) return;
    if (removeChildHook) removeChildHook(obj);
    else Group::remove(obj);
}

void Stage::setFocus(const ObjRef<>& obj, long touchId) { Engine::current().service<Input>().setFocus(obj, touchId); }

} // namespace engine
