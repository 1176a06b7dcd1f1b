#pragma once
// Slash lines: while slash mode is on, every finger move anywhere leaves a
// short-lived white segment on the object layer. Each segment carries a
// static sensor edge in the link-cut category, so it meets breakable chain
// links and nothing else; the collision dispatcher cuts what it touches.
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/runtime/Event.h"
#include "interactions/PulseCalls.h"

namespace game::interactions {

class SlashLines {
public:
    static constexpr double kWidth = 5, kAlpha = 0.7, kShrinkMs = 250, kMinGap = 1;

    explicit SlashLines(CallsPtr calls);
    ~SlashLines();
    SlashLines(const SlashLines&) = delete;
    SlashLines& operator=(const SlashLines&) = delete;

    // On: drawSlash set, multitouch off, the runtime touch listener
    // registered (once). Off: the opposite, multitouch back on except in the
    // simulator.
    void slashLineMode(bool on);
    // The runtime touch listener's body; true when it consumed the event.
    bool drawSlashLine(engine::Event& event);
    const engine::ListenerHandle& listener() const { return listener_; }

private:
    void makeSegment(engine::Point from, engine::Point to) const;

    CallsPtr calls_;
    engine::ListenerHandle listener_;
    // The latest move points of the stroke, newest first, in content coordinates.
    std::vector<engine::Point> points_;
};

} // namespace game::interactions
