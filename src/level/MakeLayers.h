#pragma once
// The level's layer groups, made at the level start before the level file is
// read. In play: bground_dis (5) and fground_dis (7) fresh, around the screen
// switch's ground_dis (6, the physics layer, transparent until the level fades
// it in). In the editor: all seven layers fresh in order, the editor's group,
// a dark backdrop in the first layer and the editor's "GUI_dis" on top.
namespace game::level {

void makeLevelLayers(bool isEditor);

} // namespace game::level
