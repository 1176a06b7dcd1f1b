#pragma once
// The runtime's own listeners, per event name ("enterFrame", "touch", "key",
// "system", "collision", ...). Dispatch walks a snapshot, so a listener added
// during a dispatch first runs at the next one, and one removed before its
// turn does not run.
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"

namespace engine {

class Runtime {
public:
    // False when that listener is already registered for the event.
    bool addEventListener(const std::string& event, ListenerHandle fn);
    bool addEventListener(const std::string& event, ObjRef<> handler);
    bool removeEventListener(const std::string& event, const ListenerHandle& fn);
    bool removeEventListener(const std::string& event, const ObjRef<>& handler);
    bool hasEventListener(const std::string& event) const;

    // Calls every listener of event.name; returns whether one returned true.
    // With stopAtFirst, delivery ends at the first true.
    bool dispatchEvent(Event& event, bool stopAtFirst = false);

    // The function listeners by event, so a teardown can remove them all.
    std::map<std::string, std::vector<ListenerHandle>> functionListeners() const;
    std::size_t count(const std::string& event) const;
    void clear() { listeners_.clear(); }

private:
    bool add(const std::string& event, Listener l);
    bool remove(const std::string& event, const Listener& l);
    std::map<std::string, std::vector<Listener>> listeners_;
};

// Calls one registration: the function, or the object's slot of the event's name.
bool callListener(const Listener& l, Event& e);

} // namespace engine
