#pragma once
// The record fields the level reads on built objects, with the wiring's own
// overrides (a jumper's AI "jumper", a gem's myEvent "DontTrack") taking the
// place of the record's. Objects without the reader's fields read as empty.
#include <optional>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"

namespace game::level {

// What the spawn builder gives a wisp (its colour) and a gem; the level reads
// it here until that builder puts it on LevelObject.
struct SpawnKind : engine::Component {
    std::string color;  // "blue", "green", "yellow" or another
    bool isGem = false;
};

// A text field of the record, "" when absent, "f" or no text.
std::string objType(const engine::DisplayObject& obj);
std::string image(const engine::DisplayObject& obj);
std::string uuid(const engine::DisplayObject& obj);
std::string color(const engine::DisplayObject& obj);
std::string AI(const engine::DisplayObject& obj);
std::string Cmode(const engine::DisplayObject& obj);
std::string myEvent(const engine::DisplayObject& obj);
bool isGem(const engine::DisplayObject& obj);

void setAI(engine::DisplayObject& obj, std::string v);
void setCmode(engine::DisplayObject& obj, std::string v);
void setMyEvent(engine::DisplayObject& obj, std::string v);

// myValue as a finite number, else nothing ("f", absent, text, NaN, infinity).
std::optional<double> myValue(const engine::DisplayObject& obj);

bool contains(const std::string& text, const char* part);

} // namespace game::level
