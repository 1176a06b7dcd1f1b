/*
 * Carries the spirit bomb from the gear panel to its burst. bombItem opens the pop-up, from which
 * bombExit goes back to play and useBomb spends one bomb and drops it. The end of the fall
 * transition calls burst, which sets timers for the kills and for the clean-up. The HUD fields
 * hold the bomb and its two emitters between these steps, and the clock's bombMoving flag stays
 * set from the drop to the clean-up, holding off both another bomb and the rule check.
 */
#include "level/SpiritBomb.h"

#include "engine/display/Display.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "level/CatcherPortal.h"
#include "level/GearMenu.h"
#include "level/HudSteps.h"
#include "level/LevelMarks.h"
#include "level/ObjectFields.h"
#include "level/level.h"
#include "shell/Game.h"
#include "shell/Trace.h"
#include "shell/cleangroup.h"
#include "shell/sound.h"

namespace game::level {
namespace {

constexpr double kCentreX = 240, kCentreY = 160, kStartAbove = 20;
constexpr double kVictimWaitMs = 250, kCleanUpMs = 1500, kShrinkMs = 1000;

// The bomb's pausable fall, kept on the bomb.
struct BombFall : engine::Component {
    TransitionHandle tween;
};

void destroyPopup() {
    Globals& g = globals();
    if (!g.gameBombUI_dis) return;
    cleanGroup(g.gameBombUI_dis);
    g.gameBombUI_dis.reset();
}

void guiModeNil() {
    if (LevelDisplayFields* d = displayFields()) d->GUI_MODE.reset();
}

// The trail emitter, made the first time a bomb drops in this level.
void makeTrail(level& l, LevelHudFields& hud) {
    if (hud.b_emit) return;
    auto& kit = particles();
    if (auto sheet = spiritSheet(); sheet && sheet->obj && sheet->sheet) kit.setSheet(sheet->obj, *sheet->sheet);
    kit.createParticleType("bomb_in", bombTrailType());
    auto emitter = kit.createEmitter("B_IN", 0, 0, 0, false, true);
    kit.attach("B_IN", "bomb_in", 18, 99999, 0);
    l.state().addEmitterList(emitter, "B_IN");
    hud.b_emit = emitter;
}

// The burst emitter, made at the trail's place at the first burst.
void makeBurst(level& l, LevelHudFields& hud) {
    // The emitter is kept on the HUD fields, so later bursts reuse it at the place it was first
    // given.
    if (hud.B_E1) return;
    auto& kit = particles();
    const Globals& g = globals();
    const double zoom = g.level_display ? g.level_display->xScale : 1;
    kit.createParticleType("B_BURST", bombBurstType(zoom, g.img_scale != 1));
    kit.createParticleType("HALO", bombHaloType());
    kit.createParticleType("STAR", bombStarType());
    const double x = hud.b_emit ? hud.b_emit->x : kCentreX, y = hud.b_emit ? hud.b_emit->y : kCentreY;
    auto emitter = kit.createEmitter("B_E1", x, y, 0, false, false);
    kit.attach("B_E1", "B_BURST", 30, 7000, 10);
    kit.attach("B_E1", "HALO", 2, 6000, 0);
    kit.attach("B_E1", "STAR", 2, 6000, 0);
    l.state().addEmitterList(emitter, "B_E1");
    hud.B_E1 = emitter;
}

// A flyer's death count and spirit go through the interactions, which hold
// the once-only marks the damage sets.
void killVictim(level& l, const engine::ObjRef<>& obj) {
    // The separate body of a bobble is hidden before the tests below, so this happens even if the
    // creature is already marked dead.
    if (obj->name == "bobble")
        if (auto body = obj->data<WiredFields>().myBody) body->alpha = 0;
    RunMarks& m = obj->data<RunMarks>();
    // Victims are picked at the burst but struck 250 ms later, so one that has died or begun to
    // fade meanwhile is passed over. HASDIED is set before the interactions are fetched, so a
    // victim gets one attempt.
    if (obj->alpha < 1 || m.HASDIED) return;
    m.HASDIED = true;
    auto ev = screenServices().levelEvents.get();
    if (!ev) return trace("level", "bomb: no interactions");
    ev->killOutright(obj);
    if (obj->name != "flyer_yellow_1") return;
    obj->setReferencePoint(engine::ReferencePoint::Center);
    ev->bombedFlyer(obj);
    // After the damage's own next-frame death step, which may release it already.
    plainAfter(l, 1, [obj](level&) {
        if (auto e = screenServices().levelEvents.get(); e && obj) e->releaseSpiritOnce(obj);
    });
}

void strikeVictims(level& l) {
    for (const auto& obj : l.state().getResetObject()) {
        const std::string mode = Cmode(*obj);
        if (mode != "enemy" && mode != "jumper") continue;
        plainAfter(l, kVictimWaitMs, [obj](level& lv) {
            if (obj) killVictim(lv, obj);
        });
    }
}

void burst(level& l) {
    LevelHudFields* hud = hudFields();
    if (!hud) return;
    auto& kit = particles();
    kit.stop("B_IN");
    require<sound>()->playSound({.soundName = "spiritBomb", .volume = 1});
    strikeVictims(l);
    makeBurst(l, *hud);
    kit.start("B_E1", true);
    // The shrink takes 1000 ms and the clean-up comes at 1500, so the group is still there for the
    // whole transition.
    auto bomb = hud->thebomb;
    plainAfter(l, kCleanUpMs, [](level&) {
        LevelHudFields* h = hudFields();
        if (h && h->thebomb) {
            cleanGroup(h->thebomb);
            h->thebomb.reset();
        }
        // The flag is cleared even if the bomb is already gone; while it is set, useBomb refuses
        // and checkLevelState returns early.
        if (LevelClockFields* c = clockFields()) c->bombMoving = false;
        fade(globals().gameUI_dis, 1, 500);
    });
    if (!bomb) return;
    engine::TransitionParams shrink;
    shrink.xScale = 0.001;
    shrink.yScale = 0.001;
    shrink.alpha = 0;
    shrink.time = kShrinkMs;
    // The shrink takes over the handle that held the fall, which has ended by now.
    bomb->data<BombFall>().tween = tnt()->newTransition(bomb, shrink, "thebomb");
}

void dropBomb(level& l, LevelHudFields& hud) {
    const double originY = engine::system::screenOriginY();
    auto bomb = engine::display::newGroup();
    bomb->x = kCentreX;
    bomb->y = originY - kStartAbove;
    uiImage("bomb", 32, 32, 0, 0, bomb);
    // Stored before the fall starts, because burst and its clean-up find the bomb through the HUD
    // fields.
    hud.thebomb = bomb;
    makeTrail(l, hud);
    l.levelResume();
    engine::TransitionParams fall;
    fall.x = kCentreX;
    fall.y = kCentreY;
    fall.time = bombFallMs(originY);
    fall.easing = engine::Easing::InQuad;
    // The level is looked up when the bomb lands, not captured, so a landing with no current level
    // does nothing.
    fall.onComplete = [](engine::DisplayObject&) {
        if (auto lv = current()) burst(*lv);
    };
    bomb->data<BombFall>().tween = tnt()->newTransition(bomb, fall, "thebomb");
    particles().start("B_IN");
}

} // namespace

// Gives 10 ms for each unit of the way from 20 above the screen's top to y 160. An originY of 0
// means 180 units and 1800 ms; an originY of -44 means 224 units and 2240 ms.
double bombFallMs(double originY) { return (kCentreY + kStartAbove - originY) / 150 * 1500; }

void bombItem(level& l) {
    LevelRootFields* root = rootFields();
    // POP_GEAR at 0 means the panel is already closed. The callback below sets it to 0, so a
    // further call after that opens no second pop-up.
    if (!root || settings().skill_bombs.num() <= 0 || root->POP_GEAR == 0) return;
    resizePanel(false, 300, [] {
        // Level and fields are fetched again here, as they may have gone by the time the panel
        // calls back.
        auto lv = current();
        LevelRootFields* r = rootFields();
        if (!lv || !r) return;
        if (LevelHudFields* h = hudFields(); h && h->screen_overlay) h->screen_overlay->alpha = 0;
        if (auto ui = globals().gameUI_dis) ui->alpha = 0;
        r->POP_GEAR = 0;
        if (auto popup = screenServices().spiritBombUI.get()) popup->createUI();
        else trace("level", "bomb: no spirit-bomb pop-up");
    });
    hideGearItems(l);
}

// Leaves the pop-up without touching the stock. The level resumes at once, and the HUD starts to
// fade in 250 ms later.
void bombExit(level& l) {
    if (!globals().gameBombUI_dis) return trace("level", "bombexit: no pop-up");
    l.levelResume();
    plainAfter(l, 250, [](level&) { fade(globals().gameUI_dis, 1, 500); });
    destroyPopup();
    guiModeNil();
}

// The stock is checked here as well as on the panel item, and a second bomb
// waits for the first: a stock never goes below 0.
void useBomb(level& l) {
    LevelHudFields* hud = hudFields();
    LevelClockFields* clock = clockFields();
    GlobalSaveRecord& s = settings();
    if (!hud || !clock) return trace("level", "usebomb: no HUD");
    if (s.skill_bombs.num() <= 0 || clock->bombMoving) return;
    // Both fades start together; the later one wins, so the HUD ends at 1.
    fade(globals().gameUI_dis, 0, 20);
    guiModeNil();
    if (globals().gameBombUI_dis) {
        destroyPopup();
        fade(globals().gameUI_dis, 1, 500);
    }
    dropBomb(l, *hud);
    // Holds off the rule check until the clean-up, so no stuck loss is declared while the bomb is
    // on its way. With originY 0 that is about 1800 ms of fall plus 1500 ms.
    clock->bombMoving = true;
    // The guard above has made sure of at least one bomb, so a stock of 1 goes to 0 and no lower.
    // The HUD count is then set from the new stock.
    s.skill_bombs = s.skill_bombs.num() - 1;
    setCount(hud->bombText, s.skill_bombs.num());
}

} // namespace game::level
