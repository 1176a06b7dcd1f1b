#pragma once
// The catcher portal: each catcher turns on a motor about an invisible ring,
// and the first one also carries the level's particle effects (the shimmer
// "E1" with its attraction field "A1", and the four bursts that play fires).
// Made once, on the first start; a replay keeps all of it.
#include <memory>
#include <string>

#include "engine/core/ObjRef.h"
#include "shell/LG.h"

namespace game::level {

class level;
struct PortalSizes;

// The sheet every level particle draws from (is_lm_spirits), and its frames
// by name (0 for one it lacks).
std::shared_ptr<ImageSheetEntry> spiritSheet();
int spiritFrame(const std::string& name);

class CatcherPortal {
public:
    explicit CatcherPortal(level& owner) : owner_(owner) {}

    // Wires one catcher (in child order); the first makes the effects.
    void wireCatcher(const engine::ObjRef<>& catcher);

    static constexpr double kMotorSpeed = 75, kMotorTorque = 50, kFadeMs = 1500, kFadeAlpha = 0.9;

private:
    engine::ObjRef<> makeRing(engine::DisplayObject& catcher, PortalSizes& sizes);
    void makeEffects(const engine::ObjRef<>& catcher, const PortalSizes& sizes);

    level& owner_;
};

} // namespace game::level
