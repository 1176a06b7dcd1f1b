/*
 * Gives the level one way to read an object's text fields, whatever is missing. Wiring can replace
 * AI, Cmode and myEvent through WiredFields; the setters write there and leave the record as it
 * was, and the getters look there first. Colour and gem marks come from SpawnKind or the record's
 * play fields instead.
 */
#include "level/ObjectFields.h"

#include <cmath>

#include "level/LevelMarks.h"
#include "leveldata/LevelObject.h"

namespace game::level {
namespace {

using leveldata::LevelObject;
using leveldata::LevelValue;

// The member pointer picks the field, so the getters share one treatment of a missing record, "f"
// and values without text.
std::string textOf(const engine::DisplayObject& obj, LevelValue LevelObject::*field) {
    const LevelObject* f = obj.findData<LevelObject>();
    if (!f) return {};
    const LevelValue& v = f->*field;
    if (v.isF()) return {};
    const std::string* t = v.asText();
    return t ? *t : std::string();
}

std::string overridden(const engine::DisplayObject& obj, std::optional<std::string> WiredFields::*over,
                       LevelValue LevelObject::*field) {
    // Tests whether an override is set, not whether it has text: one set to "" hides the record's
    // value.
    if (const WiredFields* w = obj.findData<WiredFields>(); w && w->*over) return *(w->*over);
    return textOf(obj, field);
}

} // namespace

std::string objType(const engine::DisplayObject& obj) { return textOf(obj, &LevelObject::objType); }
std::string image(const engine::DisplayObject& obj) { return textOf(obj, &LevelObject::image); }
std::string uuid(const engine::DisplayObject& obj) { return textOf(obj, &LevelObject::uuid); }
std::string AI(const engine::DisplayObject& obj) { return overridden(obj, &WiredFields::AI, &LevelObject::AI); }
std::string Cmode(const engine::DisplayObject& obj) {
    return overridden(obj, &WiredFields::Cmode, &LevelObject::Cmode);
}
std::string myEvent(const engine::DisplayObject& obj) {
    return overridden(obj, &WiredFields::myEvent, &LevelObject::myEvent);
}

// A wisp's colour: the run's own mark, else what the spawn builder gave it.
std::string color(const engine::DisplayObject& obj) {
    if (const SpawnKind* k = obj.findData<SpawnKind>(); k && !k->color.empty()) return k->color;
    const LevelObject* f = obj.findData<LevelObject>();
    return f ? f->play.color : std::string();
}

// The spawn builder marks a gem on the record's play fields.
bool isGem(const engine::DisplayObject& obj) {
    const SpawnKind* k = obj.findData<SpawnKind>();
    const LevelObject* f = obj.findData<LevelObject>();
    return (k && k->isGem) || (f && f->play.isGem);
}

// Changes what AI() returns from now on; the record keeps its own value.
void setAI(engine::DisplayObject& obj, std::string v) { obj.data<WiredFields>().AI = std::move(v); }
void setCmode(engine::DisplayObject& obj, std::string v) { obj.data<WiredFields>().Cmode = std::move(v); }
void setMyEvent(engine::DisplayObject& obj, std::string v) { obj.data<WiredFields>().myEvent = std::move(v); }

std::optional<double> myValue(const engine::DisplayObject& obj) {
    const LevelObject* f = obj.findData<LevelObject>();
    if (!f) return std::nullopt;
    // Text is not parsed here: "5" gives nothing, while settingIfNumber would read it as 5.
    std::optional<double> n = f->myValue.asNumber();
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return n;
}

// An empty part is found in any text, and part must not be null.
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace game::level
