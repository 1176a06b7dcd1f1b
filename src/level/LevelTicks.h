#pragma once
// The level's small clocks and sweeps: the camera framing, the particle tick,
// the level clock, and the clearing of score texts and dynamic spawns.
namespace game::level {

class level;

class LevelTicks {
public:
    explicit LevelTicks(level& owner) : owner_(owner) {}

    // Frames camera n: the root moves so that the camera's frame fills the screen.
    void zoomToCam(int n);
    // Every 25 ms of the pausable manager: E1 turns with the catcher, the
    // bomb's emitter follows the bomb, the kit moves on one step.
    void tickParticles();
    // The pausable tick, made afresh (its handle kept on the level root).
    void startParticleTick();
    // One second more on the level clock, and the next tick armed.
    void tickSeconds();
    void startClock();
    void showSeconds(int n);
    void clearPointTexts();
    // 500 ms later destroys what play made; the list is swapped at that moment.
    void clearDynamicSpawns();

private:
    level& owner_;
};

} // namespace game::level
