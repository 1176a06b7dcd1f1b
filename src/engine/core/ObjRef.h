#pragma once
// A weak handle to a display object: reads as absent once the object has been
// removed from the tree (even while something still keeps it alive), or freed.
#include <memory>

namespace engine {

class DisplayObject;

template <class T = DisplayObject>
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}
    ObjRef(const std::shared_ptr<T>& p) : w_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjRef(const ObjRef<U>& o) : w_(o.weak()) {}
    // From a live object (it must be owned by a shared_ptr, as every display object is).
    explicit ObjRef(T* p) {
        if (p) w_ = std::static_pointer_cast<T>(p->shared_from_this());
    }

    // A strong reference for the duration of a call, or null when absent.
    std::shared_ptr<T> lock() const {
        auto s = w_.lock();
        if (!s || s->isRemoved()) return nullptr;
        return s;
    }
    T* get() const {
        auto s = lock();
        return s.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { w_.reset(); }

    // The handle as another display type, absent when the object is not one.
    template <class U>
    ObjRef<U> as() const {
        return ObjRef<U>(std::dynamic_pointer_cast<U>(w_.lock()));
    }
    const std::weak_ptr<T>& weak() const { return w_; }

    // Identity ignores removal, so a removed object's handle still finds its
    // entry in a list.
    template <class U>
    bool same(const ObjRef<U>& o) const {
        return !w_.owner_before(o.weak()) && !o.weak().owner_before(w_);
    }
    bool same(const DisplayObject* p) const;

private:
    std::weak_ptr<T> w_;
};

} // namespace engine
