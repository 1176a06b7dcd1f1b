#pragma once
// The level's layer groups by index, and the rule that picks an object's layer.
//
//   0 level_display (the root)   5 bground_dis (play: captured, then destroyed)
//   1 color_dis     (editor)     6 ground_dis  (the physics layer)
//   2 clouds_dis    (editor)     7 fground_dis (foreground)
//   3 moutains_dis  (editor)     8 "GUI_dis"   (the editor's own top group)
//   4 hills_dis     (editor)
#include <optional>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"

namespace game::leveldata {

inline constexpr int kLayerCount = 9;

// The group of a layer index, from the level's group globals; absent when
// that group is not made (or the index is not 0 to 8).
engine::ObjRef<engine::Group> layerGroup(int index);

// Fields of a layer group: its index, the physics layer's orgDis
// ("thisISorg") and the editor's group number.
struct LevelLayer : engine::Component {
    int layer = 0;
    std::string orgDis;
    std::optional<int> group;
};

// Whether the object or anything inside it has a physics body.
bool hasBody(const engine::DisplayObject& object);

// The layer an object goes to. In the editor the record's layer. In play the
// back layers 1 to 5 fold into 5 and 7 stays 7; a layer-6 object without a
// body anywhere in it goes to 5 too (it is scenery, captured with the
// background) unless its name holds "finger_slash", "horizontal" or
// "vertical"; everything else (0, 8, layer 6 with a body) goes to 6.
int layerFor(int layer, bool isEditor, const engine::DisplayObject& object);

} // namespace game::leveldata
