/*
 * Turns the motion of registered joints into sounds, one poll at a time. addJointToList stores an
 * object with its joint, and playJointSounds hands each live entry to the poll for its jointType.
 * What has been started is remembered in flags in the object's JointSoundFields, not in the list,
 * so that successive polls do not start the same sound again. A gear's sound is found later
 * through the SoundCarrier on the object, which holds the channel to stop or to watch.
 */
#include "shell/l_jointSounds.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/timer/Timer.h"
#include "shell/Game.h"
#include "shell/music.h"
#include "shell/sound.h"

namespace game {
namespace {

constexpr double kSqueakGuardMs = 250;
constexpr long kSqueakSpeed = 40;
constexpr long kCreakSpeed = 5;
constexpr int kGearLoopFirst = 14, kGearLoopLast = 15;
constexpr const char* kMoverLoop = "GameFX_Wood_Gear_Turning_LP_01.mp3";

// Both ends belong to the band, and speeds are matched after rounding to whole numbers.
struct Band {
    long lo, hi;
    double pitch;
};
// Speeds between the bands send no pitch, as the game always had it.
constexpr std::array<Band, 6> kMillLoopPitch{
    {{2, 25, 0.5}, {28, 29, 1}, {32, 39, 1.2}, {42, 59, 1.4}, {62, 79, 1.5}, {82, LONG_MAX, 2}}};
constexpr std::array<Band, 6> kCreakPitch{
    {{2, 9, 1}, {12, 19, 1.2}, {22, 39, 1.5}, {42, 59, 2}, {62, 79, 3}, {82, LONG_MAX, 4}}};

// For the mill loop, speed 30 falls between 28-29 and 32-39 and gives no value, while 35 gives
// 1.2.
std::optional<double> pitchFor(const std::array<Band, 6>& bands, long s) {
    for (const Band& b : bands)
        if (s >= b.lo && s <= b.hi) return b.pitch;
    return std::nullopt;
}

// To the nearest whole number, halves upwards.
long whole(double v) {
    // NaN and infinity count as standstill. The clamp below keeps the cast within the range of a
    // 32-bit long; 2.5 becomes 3 and -2.5 becomes -2.
    if (!std::isfinite(v)) return 0;
    return static_cast<long>(std::floor(std::clamp(v, -1e9, 1e9) + 0.5));
}

void playSound(PlaySoundOptions options) { require<sound>()->playSound(std::move(options)); }

// Stops the sound the object carries, when its play still holds the channel
// recorded for it; a channel that another play has taken since is left alone.
void stopCarriedSound(engine::DisplayObject& obj) {
    auto* carrier = obj.findData<SoundCarrier>();
    if (!carrier) return;
    const auto ch = carrier->audioC;
    if (ch && carrier->audioS.isValid() && carrier->audioS.channel() == *ch) {
        auto& audio = engine::audio::get();
        audio.setVolume(*ch, 0);
        audio.stop(*ch);
    }
    // Forgotten even when the channel was left alone, so a later call cannot act on a stale
    // number.
    carrier->audioC.reset();
}

} // namespace

void l_jointSounds::addJointToList(const engine::ObjRef<>& obj, engine::physics::Joint joint) {
    auto o = obj.lock();
    if (!o) return;
    auto& f = o->data<JointSoundFields>();
    const bool gear = f.jointType == "gear";
    // The gate closes at the first gear and only resetJointList opens it again.
    if (gear && gearRegistered_) return;
    if (std::any_of(jointList_.begin(), jointList_.end(), [&](const JointSoundEntry& e) { return e.obj.same(obj); }))
        return;
    jointList_.push_back({obj, std::move(joint)});
    if (gear) gearRegistered_ = true;
    // The window is 10 degrees wide: rotation 30 gives -35 to -25, rotation 190 gives 5 to 15. It
    // is set for every type, but only pollLink reads it.
    const double r = o->rotation;
    f.jMin = r > 180 ? r - 185 : -r - 5;
    f.jMax = r > 180 ? r - 175 : -r + 5;
}

void l_jointSounds::removeJointFromList(const engine::ObjRef<>& obj) {
    std::erase_if(jointList_, [&](const JointSoundEntry& e) { return e.obj.same(obj); });
}

void l_jointSounds::resetJointList() {
    // The gear must be silenced before the list is cleared, since the entry is the way to reach
    // it.
    for (const JointSoundEntry& e : jointList_) {
        auto o = e.obj.lock();
        if (o && o->data<JointSoundFields>().jointType == "gear") stopCarriedSound(*o);
    }
    jointList_.clear();
    gearRegistered_ = false;
}

void l_jointSounds::playJointSounds() {
    // Polls a copy, so a change to the registry during the round cannot invalidate the loop.
    const std::vector<JointSoundEntry> entries = jointList_;
    for (const JointSoundEntry& e : entries) {
        auto o = e.obj.lock();
        if (!o) continue;
        auto& f = o->data<JointSoundFields>();
        if (f.jointType == "link")
            pollLink(e.obj, f, e.joint);
        else if (f.jointType == "mover")
            pollMover(f);
        else if (f.jointType == "gear")
            pollGear(*o, f, e.joint);
    }
}

void l_jointSounds::pollLink(const engine::ObjRef<>& link, JointSoundFields& f, const engine::physics::Joint& joint) {
    if (f.jointSound || !joint.isValid()) return;
    const long s = whole(joint.jointSpeed());
    const long a = whole(joint.jointAngle());
    // The sign of the speed does not matter, so a link squeaks in both directions of its swing; a
    // speed of 39 stays silent, 40 is heard.
    if (std::labs(s) < kSqueakSpeed || a < f.jMin || a > f.jMax) return;
    f.jointSound = true;
    playSound({.soundName = "squeak", .object = f.axis, .volume = globals().sVol.joints, .pitch = f._lnum});
    f._lnum = f._lnum == 2 ? 3 : 2;
    // The callback keeps the reference and locks it again, because the link may be gone when the
    // guard ends; holding f itself could dangle.
    engine::timer::performWithDelay(kSqueakGuardMs, [link](engine::TimerEvent&) {
        if (auto live = link.lock()) live->data<JointSoundFields>().jointSound = false;
    });
}

void l_jointSounds::pollMover(JointSoundFields& f) {
    // While sound is off the loop waits, so it starts once sound is on again.
    if (f.playMoverSound || !soundOn()) return;
    f.playMoverSound = true;
    Globals& g = globals();
    auto& audio = engine::audio::get();
    // One stream serves every mover and replay.
    if (!g.moverSound) g.moverSound = audio.loadStream(kMoverLoop);
    // Every mover uses this one channel, and loops of -1 repeat the stream without end.
    audio.setVolume(kMoverChannel, g.sVol.movers);
    g.myMoverSnd = audio.play(g.moverSound, {.channel = kMoverChannel, .loops = -1, .fadeInMs = 1000}).source;
}

void l_jointSounds::pollGear(engine::DisplayObject& gear, JointSoundFields& f, const engine::physics::Joint& joint) {
    if (!joint.isValid()) return;
    const long s = std::labs(whole(joint.jointSpeed()));
    // Only a positive motor speed counts as driven; zero or negative goes to the free gear. The
    // turning speed passed on has lost its sign.
    if (joint.motorSpeed() > 0)
        pollDrivenGear(gear, f, s);
    else
        pollFreeGear(gear, f, s);
}

void l_jointSounds::pollDrivenGear(engine::DisplayObject& gear, JointSoundFields& f, long s) {
    if (s != 0 && !f.playMoverSound) {
        f.playMoverSound = true;
        // The pitch is taken from the speed at which the loop starts.
        playSound({.soundName = "woodMillLoop",
                   .object = gear.ref(),
                   .volume = globals().sVol.gears,
                   .pitch = pitchFor(kMillLoopPitch, s),
                   .loop = -1,
                   .channelStart = kGearLoopFirst,
                   .channelEnd = kGearLoopLast});
    } else if ((s == 0 && f.playMoverSound) || !levelRunning()) {
        // With the flag cleared, a gear that turns again starts a new loop.
        f.playMoverSound = false;
        stopCarriedSound(gear);
    }
}

void l_jointSounds::pollFreeGear(engine::DisplayObject& gear, JointSoundFields& f, long s) {
    // A motor that reversed leaves a driven gear's mill loop behind: end it.
    if (f.playMoverSound) {
        // This comes before any creak starts, because both sounds share the gear's one carrier and
        // a later stop would cut the creak.
        f.playMoverSound = false;
        stopCarriedSound(gear);
    }
    if (s != 0) {
        // Drawn on every poll in which the gear turns, even if no creak follows; moving it inside
        // the condition changes how many numbers the engine's generator hands out.
        const bool first = engine::Engine::current().random().random(2) == 1;
        if (!f.isMoving && s > kCreakSpeed) {
            f.isMoving = true;
            playSound({.soundName = first ? "wood_creak_1" : "wood_creak_2",
                       .object = gear.ref(),
                       .volume = globals().sVol.gears,
                       .pitch = pitchFor(kCreakPitch, s)});
        }
    }
    // The creak does not loop, so isMoving holds back the next one until the recorded channel
    // falls silent.
    const auto* carrier = gear.findData<SoundCarrier>();
    const bool creakEnded = carrier && carrier->audioC && !engine::audio::get().isChannelPlaying(*carrier->audioC);
    if (creakEnded || !levelRunning()) f.isMoving = false;
}

} // namespace game
