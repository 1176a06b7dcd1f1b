#pragma once
// levelEvents (table EVT): what happens during play. A thin class owning one
// part per concern: the collision dispatcher, the impact sounds, damage and
// death, and the score board. A fresh instance serves each level (nilEVT and
// every teardown unload it); its seams carry the calls into the level and the
// per-kind handlers.
#include <memory>

#include "engine/modules/Module.h"
#include "interactions/Damage.h"
#include "interactions/Dispatcher.h"
#include "interactions/EventSeams.h"
#include "interactions/ImpactSounds.h"
#include "interactions/ScoreBoard.h"
#include "interactions/Spirits.h"
#include "shell/ScreenServices.h"

namespace game::interactions {

class levelEvents : public engine::Module, public LevelEvents {
public:
    static constexpr const char* kName = "levelEvents";

    levelEvents();

    // ---- LevelEvents ----
    // The runtime collision listener (the same handle for the module's life).
    engine::ListenerHandle onCollision() override { return listener_; }
    void nilEVT() override;
    bool killObject(engine::Event& event) override;
    void killOutright(const Obj& victim) override { damage_.setHealth(victim, victim, Kill{}); }
    void bombedFlyer(const Obj& flyer) override;
    void releaseSpiritOnce(const Obj& creature) override;
    void spawnGhost(const engine::ObjRef<>& creature) override { callIf(seams_->handlers.spawnGhost, creature); }
    bool killGhost(engine::Event& event) override { return spirits_.killGhost(event); }

    // ---- the rest of EVT ----
    EventSeams& seams() { return *seams_; }
    Dispatcher& dispatcher() { return dispatcher_; }
    ImpactSounds& impacts() { return impacts_; }
    Damage& damage() { return damage_; }
    ScoreBoard& scoreBoard() { return board_; }
    Spirits& spirits() { return spirits_; }

    void COL_PLAYSOUND(const ContactBody& a, const ContactBody& b, const std::string& phase) {
        impacts_.COL_PLAYSOUND(a, b, phase);
    }
    void onBombCollision(const Obj& bomb, const Obj& hitter) { dispatcher_.onBombCollision(bomb, hitter); }
    void TrkVelocity(const ContactBody& a, const ContactBody& b) { damage_.TrkVelocity(a, b); }
    void setHealth(const Obj& obj, const Obj& other, DamageAmount d) { damage_.setHealth(obj, other, d); }
    void onDeathTrack(const Obj& obj) { damage_.onDeathTrack(obj); }
    void createScoreBoard() { board_.createScoreBoard(); }
    void resetScoreBoard();
    engine::ObjRef<engine::Group> getScoreBoard() const { return board_.getScoreBoard(); }
    void updateScoreBoard(std::optional<double> points) { board_.updateScoreBoard(points); }
    void resetInterAct() { board_.resetInterAct(); }
    void reset() { board_.reset(); }

private:
    SeamsPtr seams_;
    ImpactSounds impacts_;
    ScoreBoard board_;
    Damage damage_;
    Dispatcher dispatcher_;
    Spirits spirits_;
    engine::ListenerHandle listener_;
};

} // namespace game::interactions
