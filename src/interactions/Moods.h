#pragma once
// Creature moods and bobble-head motors: once a second an animated creature
// may frown, roll its eyes or laugh with a voice of its kind; a bobble head's
// pivot motor turns back once the head has swung past its limit; a head
// knocked off its body hops along the ground. All three run on the pausable
// manager, so a pause holds them.
#include <string>

#include "engine/core/ObjRef.h"
#include "interactions/PulseCalls.h"

namespace game::interactions {

class Moods {
public:
    static constexpr double kMoodMs = 1000, kSwayMs = 2000, kHopMs = 2000, kInterActMs = 3000;
    static constexpr double kSwayLimit = 30, kHopX = 10, kHopSpin = 75, kHopAlpha = 0.1, kVoiceVolume = 0.5;

    explicit Moods(CallsPtr calls) : calls_(std::move(calls)) {}

    void animatStandard(const engine::ObjRef<>& creature);
    void bobbleHead(const engine::ObjRef<>& head);
    void bobbleHeadJump(const engine::ObjRef<>& head);

    // Shows the sequence unless it is current; a sprite without it keeps its
    // face, and only curClip changes.
    static void setClip(engine::DisplayObject& creature, const std::string& clip);

private:
    void laugh(const engine::ObjRef<>& creature);

    CallsPtr calls_;
};

} // namespace game::interactions
