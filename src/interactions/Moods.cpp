/*
 * Runs three self-renewing pulses: moods for animated creatures, the sway of a bobble head on its
 * pivot, and the hops of a loose head. Each pulse does its work and then arms the next through
 * pausableLater, so a return before that point ends the chain. The moods go through setClip, which
 * keeps the current sequence name in the creature's marks.
 */
#include "interactions/Moods.h"

#include <array>
#include <optional>

#include "engine/Engine.h"
#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "interactions/EventObject.h"
#include "level/LevelMarks.h"

namespace game::interactions {

namespace {

struct Voice {
    const char* name;
    const char* sound;  // followed by 1 to 4
    std::optional<double> pitch;
    double backToIdleMs;
};

// Whose voice a laughing creature borrows, and how high.
constexpr std::array<Voice, 7> kVoices{{
    {"yellow_bull_1", "yellow_bull_1_", std::nullopt, 200},
    {"simple_1", "simple_1_", std::nullopt, 200},
    {"blue_box_1", "clinger_green_", 5, 500},
    {"red_box_1", "simple_1_", 0.5, 200},
    {"flyer_yellow_1", "yellow_bull_1_", 4, 200},
    {"bobble", "yellow_bull_1_", 3.4, 200},
    {"grey_bomb", "clinger_green_", 1.5, 200},
}};

// The name must match exactly; null means that the creature laughs without a sound.
const Voice* voiceOf(const std::string& name) {
    for (const Voice& v : kVoices)
        if (name == v.name) return &v;
    return nullptr;
}

long draw(long from, long to) { return engine::Engine::current().random().random(from, to); }

// A bomb's fuse sprite, wherever the bomb's wiring left it.
bool fuseBurning(const engine::DisplayObject& obj) {
    // The spark can hang on the marks or on the wired fields, so both are asked. A spark that
    // exists but is hidden does not count as burning.
    if (const auto* m = findMarks(obj); m && m->spark && m->spark->isVisible) return true;
    const auto* w = obj.findData<level::WiredFields>();
    return w && w->spark && w->spark->isVisible;
}

} // namespace

void Moods::setClip(engine::DisplayObject& creature, const std::string& clip) {
    EventMarks& m = marks(creature);
    // Asking for the current clip again changes nothing, so a running sequence is not restarted.
    if (m.curClip == clip) return;
    m.curClip = clip;
    auto* sprite = dynamic_cast<engine::Sprite*>(&creature);
    if (!sprite) return;
    sprite->setSequence(clip);
    // Plays only if the sprite really took the sequence; otherwise the old face would start over.
    if (sprite->sequence() == clip) sprite->play();
}

void Moods::animatStandard(const engine::ObjRef<>& creature) {
    if (ask(calls_->isLevelPaused)) return;
    if (!creature) return;  // gone: its mood timer has fired for the last time
    if (fuseBurning(*creature)) return;  // a lit bomb keeps its look
    const long r = draw(1, 100);
    // Out of 100 draws, 9 give anger, 10 eyes, 10 a laugh and 70 idle on average. A draw of 1
    // matches no branch and leaves the face as it is.
    if (r >= 2 && r <= 10) setClip(*creature, "anger");
    else if (r >= 11 && r <= 20) setClip(*creature, "eyes");
    else if (r >= 21 && r <= 30) laugh(creature);
    else if (r >= 31) setClip(*creature, "idle");
    creature->data<level::WiredFields>().pulse =
        pausableLater(calls_, kMoodMs, [this, creature] { animatStandard(creature); }, "myHeadTimer");
}

// Jumpers never show their laugh, but a voiced one would still be heard.
void Moods::laugh(const engine::ObjRef<>& creature) {
    if (!contains(creature->name, "jumper")) setClip(*creature, "laf");
    const Voice* voice = voiceOf(creature->name);
    // Without a voice there is no return timer either, so the laughing face stays until a later
    // mood replaces it.
    if (!voice) return;
    PlaySoundOptions o;
    // A "blue_box_1" that draws 3 plays "clinger_green_3" at pitch 5 and goes back to idle after
    // 500 ms, before the next mood is due at 1000 ms.
    o.soundName = voice->sound + std::to_string(draw(1, 4));
    o.object = creature;
    o.volume = kVoiceVolume;
    o.pitch = voice->pitch;
    if (calls_->playSound) calls_->playSound(std::move(o));
    pausableLater(calls_, voice->backToIdleMs, [creature] {
        if (creature) setClip(*creature, "idle");
    }, "pushIdle");
}

void Moods::bobbleHead(const engine::ObjRef<>& head) {
    if (!head) return;
    level::WiredFields& w = head->data<level::WiredFields>();
    // Once the pivot joint is gone there is nothing to drive, so the pending timer is cancelled
    // and the sway ends.
    if (!w.axis.isValid()) {
        w.timer2.cancel();
        return;
    }
    w.axis.setMotorEnabled(true);
    // Taking the speed from 1 reverses it: 40 becomes -39, and the next turn makes it 40 again. At
    // exactly 30 degrees the motor keeps its direction.
    if (head->rotation > kSwayLimit || head->rotation < -kSwayLimit) w.axis.setMotorSpeed(1 - w.axis.motorSpeed());
    w.timer2 = pausableLater(calls_, kSwayMs, [this, head] { bobbleHead(head); }, "myHeadTimer");
}

void Moods::bobbleHeadJump(const engine::ObjRef<>& head) {
    // A pause stops the hop only while getLevelStat answers false; if it answers true, the pause
    // is not even asked about.
    if (!ask(calls_->getLevelStat) && ask(calls_->isLevelPaused)) return;
    if (!head) return;
    if (calls_->raiseInterAct) calls_->raiseInterAct(kInterActMs);
    EventMarks& m = marks(*head);
    // Any direction other than "right", an unset one included, hops left. The sign turns both the
    // push and the spin, while myforce gives the vertical part, 0 if unset.
    const double side = m.hopDir == "right" ? 1 : -1;
    if (auto body = engine::physics::bodyOf(*head); body.isValid()) {
        body.applyLinearImpulse(side * kHopX, m.myforce.value_or(0), head->x, head->y);
        body.applyAngularImpulse(side * kHopSpin);
    }
    // A hidden or killed head stops hopping after this one.
    if (head->alpha > kHopAlpha)
        m.timer = pausableLater(calls_, kHopMs, [this, head] { bobbleHeadJump(head); }, "headtimer2");
}

} // namespace game::interactions
