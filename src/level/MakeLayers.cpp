/*
 * Builds the groups that a level's objects are drawn in, under the globals' level_display, and
 * stamps them with the numbers that LevelLayer carries. Play and editor take separate paths, but
 * both hand out 5, 6 and 7 for background, ground and foreground. Without a level_display nothing
 * is made.
 */
#include "level/MakeLayers.h"

#include "engine/display/Display.h"
#include "leveldata/LevelLayers.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"

namespace game::level {
namespace {

using engine::Group;
using engine::ObjRef;
using leveldata::LevelLayer;

constexpr double kContentCentreX = 240, kContentCentreY = 160;

// A fresh layer group in place of the global's old one.
ObjRef<Group> layer(ObjRef<Group>& global, const char* name, int index, Group& root) {
    // The old group is cleaned while the global still refers to it; after the next line it could
    // no longer be reached from here.
    if (global) cleanGroup(global);
    global = newCleanGroup(&root);
    global->name = name;
    global->data<LevelLayer>().layer = index;
    return global;
}

void makePlayLayers(Group& root) {
    Globals& g = globals();
    layer(g.bground_dis, "bground_dis", 5, root);
    // An existing ground_dis is kept with its contents, unlike the two layers around it.
    if (!g.ground_dis) g.ground_dis = newCleanGroup(&root);
    g.ground_dis->name = "ground_dis";
    LevelLayer& physics = g.ground_dis->data<LevelLayer>();
    physics.layer = 6;
    physics.orgDis = "thisISorg";
    g.ground_dis->alpha = 0;
    // Inserted after bground_dis and before fground_dis is made, so the reused group sits between
    // them.
    root.insert(g.ground_dis);
    layer(g.fground_dis, "fground_dis", 7, root);
}

void backdropRect(Group& into, double w, double h, double r, double gr, double b, const char* name) {
    // The rectangle is given by its left top corner: a width of 5020 centred on 240 starts at 240
    // - 2510 = -2270.
    auto rect = engine::display::newRect(kContentCentreX - w / 2, kContentCentreY - h / 2, w, h, &into);
    rect->setFillColor(r, gr, b);
    rect->name = name;
}

void makeEditorLayers(Group& root) {
    Globals& g = globals();
    const struct {
        ObjRef<Group>* global;
        const char* name;
    } layers[] = {{&g.color_dis, "color_dis"},   {&g.clouds_dis, "clouds_dis"}, {&g.moutains_dis, "moutains_dis"},
                  {&g.hills_dis, "hills_dis"},   {&g.bground_dis, "bground_dis"}, {&g.ground_dis, "ground_dis"},
                  {&g.fground_dis, "fground_dis"}};
    // Counts along the table, so its order is the numbering: color_dis gets 1 and fground_dis 7.
    int index = 1;
    for (const auto& l : layers) layer(*l.global, l.name, index++, root);
    g.ground_dis->data<LevelLayer>().orgDis = "thisISorg";
    auto editor = newCleanGroup(&root);
    editor->name = "editor_display";
    editor->data<LevelLayer>().group = 44;
    auto backdrop = newCleanGroup(g.color_dis);
    backdropRect(*backdrop, 5020, 4380, 63, 63, 63, "_myRec");
    backdropRect(*backdrop, 4820, 4180, 0, 0, 120, "_myRec2");
    g.GUI_dis = newCleanGroup(&root);
    g.GUI_dis->name = "GUI_dis";
    g.GUI_dis->data<LevelLayer>().layer = 8;
}

} // namespace

void makeLevelLayers(bool isEditor) {
    auto root = globals().level_display;
    if (!root) return;
    if (isEditor) makeEditorLayers(*root);
    else makePlayLayers(*root);
}

} // namespace game::level
