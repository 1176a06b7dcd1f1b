#pragma once
// A curve in the editor: four handles (end A, the two inner control points,
// end B) that drag in whole points and redraw the curve's segments (gSegs)
// through the one curve module the reader uses.
#include <array>

#include "engine/core/Geometry.h"
#include "engine/display/Group.h"
#include "engine/runtime/Event.h"

namespace game::editor {

class edit;

struct CurveView : engine::Component {
    std::array<engine::ObjRef<>, 4> handles;  // handle_1 to handle_4
    engine::ObjRef<engine::Group> gSegs;
};

// The handles at the control points (in the curve's own coordinates) and the
// segments drawn through them.
void curveHandles(engine::Group& curve, const std::array<engine::Point, 4>& local);
// The segments drawn again through where the handles stand.
void redrawCurve(engine::Group& curve);
// The curve's ends and inner points written into its record fields, in the
// coordinates of the layer that holds it.
void curveToRecord(engine::Group& curve, const engine::Group& layer);

class CurveDrag {
public:
    explicit CurveDrag(edit& owner) : owner_(owner) {}
    bool dragHandle(engine::Event& event);

private:
    edit& owner_;
};

} // namespace game::editor
