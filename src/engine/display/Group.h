#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

class Group : public DisplayObject {
public:
    const char* kind() const override { return "group"; }

    // Moves obj (from wherever it is) to the top, or to 1-based index i; local
    // coordinates are kept.
    void insert(DisplayObject* obj);
    void insert(long i, DisplayObject* obj);
    template <class T>
    void insert(const ObjRef<T>& obj) { insert(obj.get()); }
    template <class T>
    void insert(long i, const ObjRef<T>& obj) { insert(i, obj.get()); }

    // Removes the child at 1-based index i, or obj, as its removeSelf does.
    virtual void remove(long i);
    virtual void remove(DisplayObject* obj);

    long numChildren() const { return static_cast<long>(children_.size()); }
    // 1-based; null when out of range.
    DisplayObject* child(long i) const;
    long indexOf(const DisplayObject* obj) const;  // 1-based, 0 when absent
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    Bounds localBounds() const override;
    bool hitsLocal(Point) const override { return false; }
    void draw(RenderContext& rc, const Affine& toPixels, double alpha) const override;

protected:
    friend class DisplayObject;
    void detach(DisplayObject* obj);
    void moveChild(DisplayObject* obj, bool toTop);

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

// The root of the tree, in content coordinates. Its alpha dims the whole
// picture; it is never removed.
class Stage : public Group {
public:
    const char* kind() const override { return "stage"; }
    void removeSelf() override {}
    // The rest of that touch goes to obj alone; null releases it.
    void setFocus(const ObjRef<>& obj, long touchId = 0);

    // Replaces the stage's remove-child operation (the game's group cleaner).
    std::function<void(DisplayObject*)> removeChildHook;
    void remove(long i) override;
    void remove(DisplayObject* obj) override;
};

// A group restricted to one image sheet; drawing batches like any group.
class ImageGroup : public Group {
public:
    const char* kind() const override { return "imagegroup"; }
};

} // namespace engine
