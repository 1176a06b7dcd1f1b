#pragma once
// The display tree. Groups own their children through shared_ptr; everything
// else holds ObjRef handles, which read as absent once an object is removed.
// Every object's local geometry is centred on its local origin, except groups,
// whose geometry is their children's; (x, y) places the reference point in the
// parent, and rotation and scale act about it.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Props.h"
#include "engine/runtime/Event.h"

namespace engine {

class Group;
class RenderContext;

enum class ReferencePoint {
    Center, TopLeft, TopCenter, TopRight, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight
};
enum class BlendMode { Normal, Add };
enum class GradientDirection { Down, Up, Left, Right };

struct Gradient {
    Color from, to;
    GradientDirection direction = GradientDirection::Down;
};

// Base of the typed game components an object can carry (obj.data<T>()).
struct Component {
    virtual ~Component() = default;
};

// Clipping stand-in for masks: the mask's box in the object's local space.
struct Mask {
    std::string file;
    double width = 0, height = 0;
    double maskX = 0, maskY = 0, maskScaleX = 1, maskScaleY = 1;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Lower-case kind for dumps: "group", "rect", "image", ...
    virtual const char* kind() const = 0;

    // ---- transform ----------------------------------------------------
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;
    // The reference point as an offset in local geometry coordinates.
    double xReference = 0, yReference = 0;

    // ---- appearance ---------------------------------------------------
    double alpha = 1;
    bool isVisible = true;
    bool isHitTestable = false;
    BlendMode blendMode = BlendMode::Normal;

    // ---- game fields ----------------------------------------------------
    std::string name;
    std::string id;
    bool tween = false;  // a screen's busy flag while it slides or changes panel
    bool _tw = false;    // set while a frame-stepped slide of this object runs
    Props props;

    Group* parent() const { return parent_; }
    bool isRemoved() const { return removed_; }
    ObjRef<> ref() { return ObjRef<>(this); }

    // Detaches the object, marks its subtree removed, drops its listeners and
    // tells the engine's removal hooks (transitions, sprites, bodies). Runs once.
    virtual void removeSelf();
    void toFront();
    void toBack();

    // Local transform (local geometry -> parent) and composed transforms.
    Affine localTransform() const;
    Affine contentTransform() const;
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }

    // Own geometry box in local coordinates (groups: their children's).
    virtual Bounds localBounds() const = 0;
    // Axis-aligned box in content coordinates through all ancestors.
    Bounds contentBounds() const;
    // The box in the parent's coordinates: own scale and rotation only.
    double contentWidth() const { return localTransform().map(localBounds()).width(); }
    double contentHeight() const { return localTransform().map(localBounds()).height(); }

    // Size of the local geometry; setting it resizes about the local centre.
    virtual double width() const { return localBounds().width(); }
    virtual double height() const { return localBounds().height(); }
    virtual void setWidth(double) {}
    virtual void setHeight(double) {}

    // Moves the reference point without moving the object on screen.
    void setReferencePoint(ReferencePoint where);
    void setReferenceOffset(double rx, double ry);

    // ---- fill, stroke, gradient (meaningful where the kind draws them) ----
    virtual void setFillColor(double r, double g, double b, double a = 255);
    void setFillColor(const Color& c) { setFillColor(c.r, c.g, c.b, c.a); }
    void setFillGradient(const Color& from, const Color& to, GradientDirection dir);
    void setStrokeColor(double r, double g, double b, double a = 255);
    const Color& fillColor() const { return fill_; }
    const std::optional<Gradient>& gradient() const { return gradient_; }
    const Color& strokeColor() const { return stroke_; }
    double strokeWidth = 0;

    // ---- masks (clipping) ---------------------------------------------------
    void setMask(const Mask& m) { mask_ = m; }
    void clearMask() { mask_.reset(); }
    const std::optional<Mask>& mask() const { return mask_; }
    Mask* maskSettings() { return mask_ ? &*mask_ : nullptr; }

    // ---- hit-testing --------------------------------------------------------
    // Whether a content point lies on this object's own geometry (groups: never).
    virtual bool hitsLocal(Point local) const { return localBounds().contains(local); }

    // ---- listeners ----------------------------------------------------------
    bool addEventListener(const std::string& event, ListenerHandle fn);
    // The object handles the event itself in its slot of that name.
    bool addEventListener(const std::string& event, ObjRef<> handler);
    bool removeEventListener(const std::string& event, const ListenerHandle& fn);
    bool removeEventListener(const std::string& event, const ObjRef<>& handler);
    void removeEventListeners(const std::string& event);
    bool hasEventListener(const std::string& event) const;
    // Calls the listeners of event.name in registration order (on a snapshot);
    // stops at and returns the first true.
    bool dispatchEvent(Event& event);

    // Slots: an object's own handler per event name, used by object listeners
    // that name the object itself (obj:addEventListener("touch", obj)).
    std::unordered_map<std::string, ListenerFn> slots;
    bool callSlot(const std::string& event, Event& e);

    // ---- typed components ---------------------------------------------------
    template <class T>
    T& data() {
        auto& slot = components_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* findData() const {
        auto it = components_.find(std::type_index(typeid(T)));
        return it == components_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Drops components, the props bag, slots and the typed game fields (name,
    // id, tween, _tw); platform properties stay.
    void clearGameFields();

    // ---- drawing ------------------------------------------------------------
    virtual void draw(RenderContext& rc, const Affine& toPixels, double alpha) const = 0;

protected:
    DisplayObject() = default;
    virtual void onRemoved() {}

    Color fill_{255, 255, 255, 255};
    std::optional<Gradient> gradient_;
    Color stroke_{255, 255, 255, 255};

private:
    friend class Group;
    void markRemoved();

    Group* parent_ = nullptr;
    bool removed_ = false;
    std::optional<Mask> mask_;
    std::unordered_map<std::string, std::vector<Listener>> listeners_;
    std::unordered_map<std::type_index, std::unique_ptr<Component>> components_;
};

// A parent argument for the constructors: a group, a handle to one, or none
// (the stage).
struct Parent {
    Group* group = nullptr;
    Parent() = default;
    Parent(std::nullptr_t) {}
    Parent(Group* g) : group(g) {}
    template <class G>
    Parent(const ObjRef<G>& g) : group(g.get()) {}
    template <class G>
    Parent(const std::shared_ptr<G>& g) : group(g.get()) {}
};

template <class T>
bool ObjRef<T>::same(const DisplayObject* p) const {
    auto s = w_.lock();
    return s && static_cast<const DisplayObject*>(s.get()) == p;
}

} // namespace engine
