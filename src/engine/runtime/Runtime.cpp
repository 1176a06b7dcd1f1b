/*
 * Keeps listeners per event in the order they were added and delivers events to them, through
 * either a function or a slot of a weakly held object. Both kinds share one add and one remove,
 * which compare by sameAs, so adding a listener twice leaves a single entry. Dispatch allows for
 * listeners that change the list while it runs.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"

namespace engine {

bool callListener(const Listener& l, Event& e) {
    if (l.fn) return (*l.fn)(e);
    if (auto obj = l.object.lock()) return obj->callSlot(e.name, e);
    return false;
}

bool Runtime::add(const std::string& event, Listener l) {
    auto& list = listeners_[event];
    for (const Listener& existing : list)
        if (existing.sameAs(l)) return false;
    list.push_back(std::move(l));
    return true;
}

bool Runtime::remove(const std::string& event, const Listener& l) {
    auto it = listeners_.find(event);
    if (it == listeners_.end()) return false;
    auto& list = it->second;
    const auto before = list.size();
    std::erase_if(list, [&](const Listener& x) { return x.sameAs(l); });
    return list.size() != before;
}

bool Runtime::addEventListener(const std::string& event, ListenerHandle fn) {
    // A null function is refused because an entry without fn is treated as an object registration.
    return fn && add(event, Listener{std::move(fn), {}});
}
bool Runtime::addEventListener(const std::string& event, ObjRef<> handler) {
    return handler && add(event, Listener{nullptr, std::move(handler)});
}
bool Runtime::removeEventListener(const std::string& event, const ListenerHandle& fn) {
    return fn && remove(event, Listener{fn, {}});
}
bool Runtime::removeEventListener(const std::string& event, const ObjRef<>& handler) {
    return remove(event, Listener{nullptr, handler});
}

bool Runtime::hasEventListener(const std::string& event) const { return count(event) > 0; }

std::size_t Runtime::count(const std::string& event) const {
    auto it = listeners_.find(event);
    if (it == listeners_.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(), [](const Listener& l) {
        // Dead objects stay in the list until the next dispatch of the event, so they are left out
        // of the count here.
        return l.fn || l.object.alive();
    }));
}

bool Runtime::dispatchEvent(Event& event, bool stopAtFirst) {
    auto it = listeners_.find(event.name);
    if (it == listeners_.end()) return false;
    // Object registrations whose object is gone are dropped here.
    std::erase_if(it->second, [](const Listener& l) { return !l.fn && !l.object.alive(); });
    // Copied because a listener may add or remove entries, which would invalidate iterators into
    // the live list.
    const std::vector<Listener> snapshot = it->second;
    bool handled = false;
    for (const Listener& l : snapshot) {
        // Looked up afresh for each entry, since a listener may have called clear() and left the
        // earlier iterator dangling. If A removes B, B is still in the snapshot but is skipped
        // here.
        auto live = listeners_.find(event.name);
        if (live == listeners_.end()) break;
        const bool stillThere = std::any_of(live->second.begin(), live->second.end(),
                                            [&](const Listener& x) { return x.sameAs(l); });
        if (!stillThere) continue;
        if (callListener(l, event)) {
            handled = true;
            if (stopAtFirst) break;
        }
    }
    return handled;
}

std::map<std::string, std::vector<ListenerHandle>> Runtime::functionListeners() const {
    // The result holds its own handles, so a caller can remove listeners while walking it.
    std::map<std::string, std::vector<ListenerHandle>> out;
    for (const auto& [event, list] : listeners_)
        for (const Listener& l : list)
            if (l.fn) out[event].push_back(l.fn);
    return out;
}

} // namespace engine
