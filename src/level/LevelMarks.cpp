/*
 * Reaches the level's fields on the shared display groups. Each call reads the globals again, so
 * the result follows the current group; the root and the HUD group each carry two separate sets.
 */
#include "level/LevelMarks.h"

#include "shell/Game.h"
#include "shell/particleKit.h"

namespace game::level {
namespace {

// The fields belong to the group, so fetch them again rather than keep the pointer past the
// group's life.
template <class F>
F* on(const engine::ObjRef<engine::Group>& group) {
    return group ? &group->data<F>() : nullptr;
}

} // namespace

LevelRootFields* rootFields() { return on<LevelRootFields>(globals().level_display); }
LevelHudFields* hudFields() { return on<LevelHudFields>(globals().gameUI_dis); }
LevelClockFields* clockFields() { return on<LevelClockFields>(globals().gameUI_dis); }
GroundFields* groundFields() { return on<GroundFields>(globals().ground_dis); }
ForegroundFields* foregroundFields() { return on<ForegroundFields>(globals().fground_dis); }
LevelDisplayFields* displayFields() { return on<LevelDisplayFields>(globals().level_display); }

engine::particles::ParticleKit& particles() { return require<particleKit>()->kit(); }

} // namespace game::level
