#pragma once
// levelEvents (table EVT): what happens during play. A thin class owning one
// part per concern: the collision dispatcher, the impact sounds, damage and
// death, the score board, and the handlers of the level's special objects
// (wisps, gems, bouncers, flyers, bobble heads, cannons, links, glass,
// bombs). A fresh instance serves each level (nilEVT and every teardown
// unload it); its seams carry the calls into the level and to the handlers.
#include <memory>

#include "engine/modules/Module.h"
#include "interactions/BobbleHeadHits.h"
#include "interactions/Bombs.h"
#include "interactions/Bouncers.h"
#include "interactions/CannonLoad.h"
#include "interactions/Damage.h"
#include "interactions/Dispatcher.h"
#include "interactions/EventSeams.h"
#include "interactions/Flyers.h"
#include "interactions/Gems.h"
#include "interactions/Glass.h"
#include "interactions/ImpactSounds.h"
#include "interactions/LinkCuts.h"
#include "interactions/ScoreBoard.h"
#include "interactions/Spirits.h"
#include "interactions/Wisps.h"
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
    bool buttonCollision(engine::Event& event) override;
    bool COL_FLYER_STATIC(engine::Event& event) override;
    bool onTouchKillSelf(engine::Event& event) override;
    void spawnGhost(const engine::ObjRef<>& creature) override { callIf(seams_->handlers.spawnGhost, creature); }
    bool killGhost(engine::Event& event) override { return spirits_.killGhost(event); }

    // ---- the rest of EVT ----
    EventSeams& seams() { return *seams_; }
    Dispatcher& dispatcher() { return dispatcher_; }
    ImpactSounds& impacts() { return impacts_; }
    Damage& damage() { return damage_; }
    ScoreBoard& scoreBoard() { return board_; }
    Spirits& spirits() { return spirits_; }
    Wisps& wisps() { return wisps_; }
    Gems& gems() { return gems_; }
    Bouncers& bouncers() { return bouncers_; }
    Flyers& flyers() { return flyers_; }
    BobbleHeadHits& bobbleHits() { return heads_; }
    CannonLoad& cannons() { return cannons_; }
    LinkCuts& links() { return links_; }
    Glass& glass() { return glass_; }
    Bombs& bombs() { return bombs_; }

    void COL_PLAYSOUND(const ContactBody& a, const ContactBody& b, const std::string& phase) {
        impacts_.COL_PLAYSOUND(a, b, phase);
    }
    void onBombCollision(const Obj& bomb, const Obj& hitter) { dispatcher_.onBombCollision(bomb, hitter); }
    void TrkVelocity(const ContactBody& a, const ContactBody& b) { damage_.TrkVelocity(a, b); }
    void setHealth(const Obj& obj, const Obj& other, DamageAmount d) { damage_.setHealth(obj, other, d); }
    void onDeathTrack(const Obj& obj) { damage_.onDeathTrack(obj); }
    void createScoreBoard() override { board_.createScoreBoard(); }
    void resetScoreBoard();
    engine::ObjRef<engine::Group> getScoreBoard() const { return board_.getScoreBoard(); }
    void updateScoreBoard(std::optional<double> points) { board_.updateScoreBoard(points); }
    void resetInterAct() { board_.resetInterAct(); }
    void reset() { board_.reset(); }
    void setBomb(const Obj& bomb) { bombs_.setBomb(bomb); }
    void explodeManual(std::optional<double> x, std::optional<double> y, const Obj& blast) {
        bombs_.explodeManual(x, y, blast);
    }
    void onUnload() override;
    // Puts the handlers above into the seams (done at construction; tests
    // that replaced them with recorders call it again).
    void fillHandlers();

private:

    SeamsPtr seams_;
    ImpactSounds impacts_;
    ScoreBoard board_;
    Damage damage_;
    Dispatcher dispatcher_;
    Spirits spirits_;
    Wisps wisps_;
    Gems gems_;
    Bouncers bouncers_;
    Flyers flyers_;
    BobbleHeadHits heads_;
    CannonLoad cannons_;
    LinkCuts links_;
    Glass glass_;
    Bombs bombs_;
    engine::ListenerHandle listener_;
};

} // namespace game::interactions
