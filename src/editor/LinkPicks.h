#pragma once
// Links, lines and gear targets: the listeners of a gear's four circles, of
// a link's and a line's two ends, the completion of a pending target pick,
// and its cancelling by the Pick button.
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/runtime/Event.h"

namespace game::editor {

class edit;

// The handles of a gear (its four circle groups), the circle whose pick is
// pending, and the target dots the gear or link placed, by end.
struct PickFields : engine::Component {
    engine::ObjRef<engine::Group> my_CircleA, my_CircleB, my_CircleC, my_CircleD;
    std::string currentCircle;
    engine::ObjRef<> dotA, dotB;
};

// A dragged end: the touch's offset and whether it holds the focus.
struct EndDrag : engine::Component {
    double x0 = 0, y0 = 0;
    bool focused = false;
};

// Chain pictures for a link whose ends lie length apart, with a probe picture
// probeHeight tall: floor(length / probeHeight) + 1, 2 more above 23, within
// 1 and 30. None without a usable probe (no picture, a height of 0).
std::optional<int> chainCount(double length, double probeHeight);

class LinkPicks {
public:
    explicit LinkPicks(edit& owner) : owner_(owner) {}

    bool gearObjectTap(engine::Event& event);
    bool linkObjectTap(engine::Event& event);
    bool linkObject(engine::Event& event);
    bool lineObject(engine::Event& event);
    void completeGearPick(engine::Group& target);
    void completeLinkPick(engine::Group& target);
    // Ends a pending gear or link pick, as if it had never started.
    void cancelPending();
    // The chain picture rebuilt for the ends' distance; the old one kept
    // (and one log line) without a probe.
    void rebuildChain(engine::Group& link);

private:
    void startGearPick(engine::Group& gear, engine::Group& handle);
    void redrawLink(engine::Group& link, bool released);
    void storeEnds(engine::Group& obj, engine::DisplayObject& end);

    edit& owner_;
};

// The target's uuid, given a fresh one when it has none, so the stored target resolves.
std::string targetUuid(engine::Group& target);

} // namespace game::editor
