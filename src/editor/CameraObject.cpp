// The palette camera: its frame, the guides of wider screens, and the ten
// counters that set its neighbours and its rule counts.
#include <cmath>

#include "editor/BuildKit.h"
#include "editor/CameraObject.h"
#include "editor/EditorCall.h"
#include "editor/loadObject.h"
#include "engine/core/NumText.h"
#include "engine/core/TextLines.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "leveldata/LevelCamera.h"
#include "shell/main.h"

namespace game::editor {
namespace {

namespace d = engine::display;
using leveldata::LevelCamera;
using leveldata::LevelValue;
using Txt = engine::ObjRef<engine::Text> CameraCounters::*;

// One row both builds a counter and steps it later: addCounter draws from it, and cameraCounterTap
// finds it again by its name. Positions are points from the frame's top-left corner, and turn is
// in degrees.
struct Counter {
    const char* name;
    const char* frame;
    double x, y, turn, scale;
    bool mirrored;
    const char* label;   // drawn beside it, or null
    Txt text;            // its count, or null for the arrows of the rule counts
    const char* start;
};

constexpr double kHalf = 0.5;
// The row of a count's arrow must be named exactly as that count plus "_arrow", since a tap on it
// cuts those six characters off to find the count it changes. Its own text stays null for the same
// reason.
const Counter kCounters[] = {
    {"arrow_up", "btn-off-arrow", 50, 20, -90, kHalf, false, nullptr, &CameraCounters::cam_up_txt, "0"},
    {"arrow_down", "btn-off-arrow", 50, 60, 90, kHalf, false, nullptr, &CameraCounters::cam_down_txt, "0"},
    {"arrow_right", "btn-off-arrow", 70, 40, 0, kHalf, false, nullptr, &CameraCounters::cam_right_txt, "0"},
    {"arrow_left", "btn-off-arrow", 30, 40, 180, kHalf, false, nullptr, &CameraCounters::cam_left_txt, "0"},
    {"spawndeath", "base", 30, 140, 0, kHalf, false, "Death Count", &CameraCounters::spawndeath_txt, "-1"},
    {"spawndeath_arrow", "btn-rightArrow-on", 8, 140, 0, 0.4, true, nullptr, nullptr, nullptr},
    {"eventCount", "base", 30, 170, 0, kHalf, false, "Event Count", &CameraCounters::eventCount_txt, "-1"},
    {"eventCount_arrow", "btn-rightArrow-on", 8, 170, 0, 0.4, true, nullptr, nullptr, nullptr},
    {"nextCam", "base", 30, 200, 0, kHalf, false, "Next Cam", &CameraCounters::nextCam_txt, "-1"},
    {"nextCam_arrow", "btn-rightArrow-on", 8, 200, 0, 0.4, true, nullptr, nullptr, nullptr},
};

struct Guide {
    double w, h, r, g, b, width;
};
// What a 4:3, a 16:9 and a 1024 x 600 screen show around the 480 x 320 view.
constexpr Guide kGuides[] = {{480, 360, 255, 0, 0, 1}, {569, 320, 0, 0, 255, 1}, {569, 320, 0, 0, 255, 1},
                             {546, 320, 0, 255, 255, 1}};

engine::ObjRef<engine::Text> text(const std::string& s, double x, double y, double size, double r, double g,
                                  double b, engine::Group& into, const char* align = "center") {
    return newRetinaText({.text = s, .x = x, .y = y, .font = engine::native::systemFont, .size = size, .r = r,
                          .g = g, .b = b, .align = align, .parent = &into});
}

// Takes a centre, while newRect takes the top-left corner. In a frame 480 wide the centre is 240,
// so the 569 guide starts at 240 - 284.5 = -44.5 and sticks out equally on both sides. The clear
// fill keeps what lies inside visible.
void outlineRect(engine::Group& into, double cx, double cy, double w, double h, const Guide& g) {
    auto rect = d::newRect(cx - w / 2, cy - h / 2, w, h, &into);
    rect->setFillColor(0, 0, 0, 0);
    rect->setStrokeColor(g.r, g.g, g.b);
    rect->strokeWidth = g.width;
}

// Adds the picture first and its count afterwards, so that the number is drawn over it. When the
// sheet lacks the frame, neither is made and the entry in texts stays empty, a case that
// cameraCounterTap checks for.
void addCounter(engine::Group& obj, const ImageSheetEntry& sheet, const Counter& c, CameraCounters& texts) {
    const int frame = sheet.frame(c.frame);
    if (frame <= 0) return;
    const double size = sheet.obj->frameWidth(frame) * c.scale, high = sheet.obj->frameHeight(frame) * c.scale;
    auto button = d::newImageRect(sheet.obj, frame, size, high, &obj);
    button->x = c.x;
    button->y = c.y;
    button->rotation = c.turn;
    if (c.mirrored) button->xScale = -1;
    // The id and the name together are what cameraCounterTap recognises: "cam" admits the control
    // and the name picks its row.
    button->id = "cam";
    button->name = c.name;
    button->addEventListener("tap", editorCall(&edit::tapCb));
    if (c.label) {
        // Beside the counter, starting clear of it: centred there, the
        // label would cover the count it names.
        text(c.label, c.x + 16, c.y + 1, 14, 0, 0, 0, obj, "left");
        // This yellow copy lies one point left of the black one and two points higher, so the
        // black shows as its shadow. It has to be added second to end up on top.
        text(c.label, c.x + 15, c.y - 1, 14, 255, 255, 0, obj, "left");
    }
    // The row's member pointer chooses which field of texts keeps the new text. Only the shown
    // number starts here; the camera's field is written by a tap.
    if (c.text) texts.*(c.text) = text(c.start, c.x, c.y, 14, 0, 255, 0, obj);
}

const Counter* counterNamed(const std::string& name) {
    for (const Counter& c : kCounters)
        if (name == c.name) return &c;
    return nullptr;
}

} // namespace

// Builds the camera's group from a palette row and returns it, or null when nothing was built. A
// duplicate is refused, and so is a row without width or height, because the whole layout is
// measured from those two numbers.
engine::Group* loadObject::loadCamera(BuildEntry& entry) {
    const std::string name = entry.row.name.value_or("");
    if (entry.isDupe() || !entry.row.w || !entry.row.h) {
        if (auto ed = Game::current().modules.loaded<edit>()) ed->updateFocuseText("mode", "Cannot duplicate: " + name);
        return nullptr;
    }
    auto sheet = require<LG>()->getImageSheet("is_editorSprites");
    if (!sheet) return nullptr;
    const double w = *entry.row.w, h = *entry.row.h;
    auto obj = d::newGroup();
    obj->name = name;
    auto camera = std::make_shared<LevelCamera>();
    camera->name = name;
    camera->imageW = LevelValue::number(w);
    camera->imageH = LevelValue::number(h);
    camera->group = obj;
    obj->data<leveldata::CameraFields>().camera = camera;
    // Laid out from the frame's top-left corner; the group stands at its centre (below).
    text(name, w / 2 + 1.5, h / 2 + 1.5, 32, 0, 0, 0, *obj);
    text(name, w / 2, h / 2, 32, 0, 255, 0, *obj);
    for (const Guide& g : kGuides) outlineRect(*obj, w / 2, h / 2, g.w, g.h, g);
    auto frame = d::newRect(0, 0, w, h, obj);
    frame->setFillColor(0, 0, 0, 0);
    frame->setStrokeColor(0, 255, 0);
    frame->strokeWidth = 2;
    // This creates the component, which cameraCounterTap only looks up and never creates. Without
    // it a tap on the counters would be declined.
    CameraCounters& texts = obj->data<CameraCounters>();
    for (const Counter& c : kCounters) addCounter(*obj, *sheet, c, texts);
    attachTouchObj(*frame, *obj, name);
    // It stands at the frame's centre, as a camera read from a file does:
    // play centres its view on the camera's x, y.
    obj->setReferenceOffset(w / 2, h / 2);
    // The level display holds one camera in this field, so placing another replaces the one
    // before.
    if (auto root = globals().level_display) root->data<leveldata::CameraFields>().camera = camera;
    return obj.get();
}

// Works from the tapped control to its parent group, and from there to the camera and the count
// texts. With a piece missing it returns false, before anything has changed.
bool cameraCounterTap(engine::DisplayObject& control) {
    engine::Group* obj = control.parent();
    const Counter* c = counterNamed(control.name);
    LevelCamera* cam = obj ? leveldata::cameraOf(*obj) : nullptr;
    CameraCounters* texts = obj ? obj->findData<CameraCounters>() : nullptr;
    if (control.id != "cam" || !c || !cam || !texts) return false;
    const bool arrow = std::string(c->name).ends_with("_arrow");
    // For "spawndeath_arrow", 16 characters less 6 leaves "spawndeath", whose row has the text to
    // step. "arrow_up" begins with the word instead of ending with it, so it counts as its own
    // counter.
    const Counter* shown = arrow ? counterNamed(std::string(c->name).substr(0, std::string(c->name).size() - 6)) : c;
    engine::Text* t = shown && shown->text ? (texts->*(shown->text)).get() : nullptr;
    // The control is a camera counter but has no count on show, so the tap is used up without
    // effect.
    if (!t) return true;
    // The shown text is the source of the current number, not the camera's field. Text that is no
    // number counts as 0.
    const double n = engine::text::toNumber(t->text()).value_or(0);
    LevelValue* field = nullptr;
    double next = 0;
    const std::string which = shown->name;
    if (which.starts_with("arrow_")) {
        // Runs from 0 to 8 and wraps: 7 gives 8, then 8 + 1 reaches 9 and gives 0. Zero is stored
        // in the field as the text "f", though the counter shows 0.
        next = n + 1 >= 9 ? 0 : n + 1;
        field = which == "arrow_up" ? &cam->cam_top : which == "arrow_down" ? &cam->cam_down
              : which == "arrow_left" ? &cam->cam_left : &cam->cam_right;
        *field = next == 0 ? LevelValue::text("f") : LevelValue::number(next);
    } else {
        // The count itself steps up and its arrow steps down, never below 0. From the starting -1
        // either one gives 0, and no later tap brings -1 back.
        next = arrow ? std::max(0.0, n - 1) : std::max(0.0, n + 1);
        field = which == "spawndeath" ? &cam->s_spawndeath : which == "eventCount" ? &cam->s_eventCount : &cam->s_nextCam;
        *field = LevelValue::number(next);
    }
    // The next tap reads this text, so it must change together with the field.
    t->setText(engine::numToText(next));
    return true;
}

} // namespace game::editor
