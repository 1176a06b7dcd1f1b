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

// A builder may write into the record: the defaults the later steps and the
// behaviour copy see (a spawn's material, a link's joint settings).
using Builder = std::function<Built(LevelRecord&, const BuildContext&)>;

struct KindBuilders {
    Builder background, mover, staticImage, gear, overlay, squareCollision, dynamicSquare, circleCollision,
        lineCollision, curve, widget, camera, dynamicObject, spawn, link;

    // This folder's builders.
    static KindBuilders standard();
};

// The editor's views of each kind, drawn over the editor group's data at the
// end of its build (the level editor fills them; none until then).
enum class EditorView;
struct EditorViews {
    using Hook = std::function<void(engine::Group&, const LevelRecord&)>;
    Hook spawn, dynamicObject, square, dynamicSquare, circle, line, curve, link, gear, mover;
    const Hook& of(EditorView kind) const;
};

} // namespace game::leveldata
