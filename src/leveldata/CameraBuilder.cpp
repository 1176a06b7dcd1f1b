/*
 * Turns a camera record into a display group and a LevelCamera that refer to each other, then
 * publishes the camera on the level display. Five outline rectangles are drawn from a table, and
 * the last one drawn is handed to the editor's adorners. When several cameras are built, each
 * replaces the one published before it, so build order decides which remains.
 */
#include "leveldata/CameraBuilder.h"

#include "engine/display/Display.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelCamera.h"
#include "shell/Game.h"
#include "shell/main.h"

namespace game::leveldata {
namespace {

struct GuideFrame {
    double left, top, w, h;
    double r, g, b;
    double strokeWidth;
};

// The content area (the last) and its widenings to other screen shapes about
// the same centre (240, 160); the two blue ones are the same.
constexpr GuideFrame kGuideFrames[] = {
    {0, -20, 480, 360, 255, 0, 0, 1},   {-44.5, 0, 569, 320, 0, 0, 255, 1}, {-44.5, 0, 569, 320, 0, 0, 255, 1},
    {-33, 0, 546, 320, 0, 255, 255, 1}, {0, 0, 480, 320, 0, 255, 0, 2},
};

} // namespace

Built buildCamera(const std::string& name, bool isEditor, const LevelRecord& record, const BuildContext& context) {
    auto group = engine::display::newGroup(context.parent);
    group->name = name;
    auto camera = std::make_shared<LevelCamera>();
    camera->name = name;
    camera->s_spawndeath = record[Field::s_spawndeath];
    camera->s_eventCount = record[Field::s_eventCount];
    camera->s_nextCam = record[Field::s_nextCam];
    camera->s_timebonus = record[Field::s_timebonus];
    camera->group = group;
    group->data<CameraFields>().camera = camera;
    if (isEditor)
        newRetinaText({.text = name, .x = 240, .y = 160, .font = engine::native::systemFont, .size = 32, .r = 0,
                       .g = 255, .b = 0, .parent = group});
    // After the loop this still points at the last rectangle, so the 480 by 320 entry has to stay
    // at the end of the table.
    engine::ObjRef<engine::Rect> content;
    for (const GuideFrame& f : kGuideFrames) {
        content = engine::display::newRect(f.left, f.top, f.w, f.h, group);
        content->setFillColor(0, 0, 0, 0);
        content->setStrokeColor(f.r, f.g, f.b);
        content->strokeWidth = f.strokeWidth;
    }
    group->isVisible = false;
    if (isEditor) addEditAdorners(*content, *group, name);
    // Without a level display nothing is published, but the camera can still be reached through
    // its group.
    if (auto root = globals().level_display) root->data<CameraFields>().camera = camera;
    return {group};
}

} // namespace game::leveldata
