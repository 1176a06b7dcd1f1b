/*
 * Gives the interactions one way to read and change a play object's level record and its run-time
 * marks. The record getters share fieldOf, textOf and numberOf, so a missing record or a value of
 * the wrong kind comes back as "" or an empty optional and callers need no checks of their own.
 * Reads use findData, which may return null; marks and setMyHealth use data, for callers about to
 * write.
 */
#include "interactions/EventObject.h"

#include <cmath>

#include "leveldata/LevelObject.h"

namespace game::interactions {

namespace {

using leveldata::LevelObject;
using leveldata::LevelValue;

// The member pointer picks the field, so one null check serves every getter. The result points
// into the record and must not outlive it.
const LevelValue* fieldOf(const DisplayObject& obj, LevelValue LevelObject::*field) {
    const auto* record = obj.findData<LevelObject>();
    return record ? &(record->*field) : nullptr;
}

std::string textOf(const DisplayObject& obj, LevelValue LevelObject::*field) {
    const auto* v = fieldOf(obj, field);
    const std::string* text = v ? v->asText() : nullptr;
    return text ? *text : std::string{};
}

std::optional<double> numberOf(const DisplayObject& obj, LevelValue LevelObject::*field) {
    const auto* v = fieldOf(obj, field);
    auto n = v ? v->asNumber() : std::nullopt;
    // A NaN health would fail every comparison: it would pass Damage's "already dead" test, stay
    // NaN after each hit and never reach 0.
    if (n && !std::isfinite(*n)) return std::nullopt;
    return n;
}

} // namespace

EventMarks& marks(DisplayObject& obj) { return obj.data<EventMarks>(); }
const EventMarks* findMarks(const DisplayObject& obj) { return obj.findData<EventMarks>(); }

void clearMarks(DisplayObject& obj) {
    auto* m = obj.findData<EventMarks>();
    if (!m) return;
    // Timers are cancelled before their slots are emptied, so a death from the last attempt can't
    // fire into the next.
    for (auto* t : {&m->deathTimer, &m->deathCountTimer, &m->timer, &m->timer2}) {
        if (*t) (*t)->cancel();
        t->reset();
    }
    // Only what happened during play is cleared. Lasting traits such as isBouncer, isImmune and
    // canBreak stay, and so does iSTracked.
    m->HASDIED = m->axisRemoved = m->gemHit = m->isBreaking = false;
    m->playHitSound = m->SMG = m->deathCountReg = m->gavePoints = m->jumperFreed = m->hitKillZone = m->noGhost = false;
}

bool deathPending(const DisplayObject& obj) {
    const auto* m = findMarks(obj);
    auto live = [](const std::optional<TimerHandle>& t) { return t && t->isValid(); };
    return m && (live(m->deathTimer) || live(m->deathCountTimer));
}

std::string Cmode(const DisplayObject& obj) { return textOf(obj, &LevelObject::Cmode); }
std::string AI(const DisplayObject& obj) { return textOf(obj, &LevelObject::AI); }
std::string myReact(const DisplayObject& obj) { return textOf(obj, &LevelObject::myReact); }
std::string myMode(const DisplayObject& obj) { return textOf(obj, &LevelObject::myMode); }
std::string myEvent(const DisplayObject& obj) { return textOf(obj, &LevelObject::myEvent); }
std::string image(const DisplayObject& obj) { return textOf(obj, &LevelObject::image); }
std::optional<double> myHealth(const DisplayObject& obj) { return numberOf(obj, &LevelObject::myHealth); }
std::optional<double> myValue(const DisplayObject& obj) { return numberOf(obj, &LevelObject::myValue); }

// Tells an explicit "f" from a missing value, which myValue reports alike. Damage needs the
// difference: "f" still gets a valued death, without points.
bool valueIsF(const DisplayObject& obj) {
    const auto* v = fieldOf(obj, &LevelObject::myValue);
    return v && v->isF();
}

bool healthIsF(const DisplayObject& obj) {
    const auto* v = fieldOf(obj, &LevelObject::myHealth);
    return v && v->isF();
}

void setMyHealth(DisplayObject& obj, double health) {
    // This replaces whatever the field held, "f" included, so the object can take damage from then
    // on.
    obj.data<LevelObject>().myHealth = LevelValue::number(health);
}

// A mark set in play (the jump ball's) wins over the catalogue's material.
std::string material(const DisplayObject& obj) {
    if (const auto* m = findMarks(obj); m && !m->isSound.empty()) return m->isSound;
    const auto* r = obj.findData<LevelObject>();
    // An empty material means no impact sound in the dispatcher.
    return r ? r->play.isSound : std::string{};
}

bool isImmune(const DisplayObject& obj) {
    const auto* m = findMarks(obj);
    const auto* r = obj.findData<LevelObject>();
    return (m && m->isImmune) || (r && r->play.isImmune);
}

double speedOf(engine::Point v) {
    const double len = std::hypot(v.x, v.y);
    // (3, 4) gives 5. A NaN component gives 0, too slow to do damage.
    return std::isfinite(len) ? len : 0;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace game::interactions
