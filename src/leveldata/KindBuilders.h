#pragma once
// The builders the reader dispatches records to, one per kind. A builder makes
// the object to place, in both modes, inside the parent it is given (the
// reader's hidden holding group), and leaves placing, layering and the fields
// every object of its kind carries to the reader.
#include <functional>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "leveldata/LevelFormat.h"

namespace game::leveldata {

struct BuildContext {
    engine::Group* parent = nullptr;  // where the object is made
    bool isEditor = false;
};

struct Built {
    engine::ObjRef<> object;
    std::string refusal;       // why nothing was built; empty when built, or when the kind builds nothing yet
    bool placedItself = false;  // built, placed and registered by the builder (the play mover, the flyer)

    static Built refused(std::string why) { return {{}, std::move(why), false}; }
    bool built() const { return object || placedItself; }
};

using Builder = std::function<Built(const LevelRecord&, const BuildContext&)>;

struct KindBuilders {
    Builder background, mover, staticImage, gear, overlay, squareCollision, dynamicSquare, circleCollision,
        lineCollision, curve, widget, camera, dynamicObject, spawn, link;

    // This folder's builders; the kinds whose builders have not come yet build nothing.
    static KindBuilders standard();
};

// The kinds still to come: spawns, dynamic objects and spinners, collision
// shapes, links, gears and movers.
Built buildsNothingYet(const LevelRecord&, const BuildContext&);

} // namespace game::leveldata
