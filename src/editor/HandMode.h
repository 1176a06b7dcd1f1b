#pragma once
// Hand mode (moveActive, moveStage of edit): while it is on, the stage root
// follows touches: one finger pans it, two fingers pinch its scale (kept
// within the zoom buttons' 0.2 to 5), further fingers change nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/runtime/Event.h"

namespace game::editor {

class edit;

// What the stage root carries while a gesture runs.
struct StageGesture : engine::Component {
    struct Touch {
        long id = 0;
        engine::Point began, last;
    };
    double x0 = 0, y0 = 0;  // the root's offset from the finger that pans it
    bool isFocus = false;   // the root holds the gesture's touches
    std::vector<Touch> previousTouches;  // in the order they began
    int numPreviousTouches = 0;
    std::optional<double> distance;  // between the fingers when the pinch began
    double xScaleOriginal = 1, yScaleOriginal = 1;
    double newX = 0, newY = 0;

    const Touch* find(long id) const;
    // The first recorded touch that is not this one.
    const Touch* other(long id) const;
};

class HandMode {
public:
    explicit HandMode(edit& owner) : owner_(owner) {}

    // "on" switches hand mode on, anything else off.
    void moveActive(const std::string& state);
    // The stage root's touch listener in hand mode; always handled.
    bool moveStage(engine::Event& event);

private:
    void began(engine::Group& root, StageGesture& g, const engine::Event& e);
    void moved(engine::Group& root, StageGesture& g, const engine::Event& e);
    void ended(engine::Group& root, StageGesture& g, const engine::Event& e);
    void endGesture(StageGesture& g);

    edit& owner_;
    engine::ObjRef<engine::Group> root_;
    engine::ListenerHandle listener_;
};

} // namespace game::editor
