#pragma once
// What the reader and the builders need of a record before they build it: its
// kind, a whole layer from 0 to 8, and usable numbers. A number a kind needs
// must be present, finite and within +-1e6, and a size or scale it needs must
// not be 0, so nothing unusable reaches the display or the physics world. The
// check tool applies the same rules.
#include <optional>
#include <string>

#include "leveldata/LevelFormat.h"

namespace game::leveldata {

enum class Kind {
    Background, Mover, Static, Gear, Overlay, Square, DynamicSquare, Circle, Line, Curve, Widget, Camera,
    Dynamic, Spawn, Link,
    None,  // an objType, or a collision name, that no builder takes
};

Kind kindOf(const LevelRecord& record);

inline constexpr double kNumberLimit = 1e6;

// Why the record cannot be built, or nothing when it can (as far as its
// numbers go; the builders also need their art).
std::optional<std::string> recordRefusal(const LevelRecord& record, bool isEditor);

// A field's number when it is usable (finite, within kNumberLimit); text
// fields holding a number (the link and curve ends) count.
std::optional<double> usableNumber(const LevelRecord& record, Field f);

// Why a builder refuses a record its numbers alone decide: a box without a
// size, a circle without a radius, ends that are no numbers or coincide, a
// link without a row. Nothing when they do not (art is checked elsewhere).
std::optional<std::string> shapeRefusal(const LevelRecord& record, bool isEditor);

// The record's layer when it is a whole number from 0 to 8.
std::optional<int> layerOf(const LevelRecord& record);
// A scale field: "f" or absent is 1.
double scaleOf(const LevelRecord& record, Field f);
// The rotation a dynamic object or spinner ends at: myRot when it is set and
// holds no "f", else the record's rotation; nothing when myRot is absent (a
// short line), so that the builder's rotation stays.
std::optional<double> dynamicRotation(const LevelRecord& record);

} // namespace game::leveldata
