/*
 * Turns a tap on the editor's chrome into an action on the stage, the selected object or another
 * editor part. tapCb flashes the control, offers it to the camera counter and the bar tabs, and
 * then lets the name of its parent group choose the handler. Most handlers act on the shared
 * focusObject, and their result tells whether they knew the id. Status goes out through the "mode"
 * and "obj" texts. Saving is the one delayed path: it drops the selection at once and writes when
 * a timer fires.
 */
#include "editor/Dispatcher.h"

#include <algorithm>
#include <cmath>

#include "editor/CameraObject.h"
#include "editor/ChromeFields.h"
#include "editor/ConfigPopup.h"
#include "editor/TilePopup.h"
#include "editor/editPopColorUI.h"
#include "editor/LevelList.h"
#include "editor/LinkPicks.h"
#include "editor/PopupKit.h"
#include "editor/Selection.h"
#include "editor/buttonScroller.h"
#include "editor/Tools.h"
#include "editor/edit.h"
#include "editor/unloadStage.h"
#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/timer/Timer.h"
#include "engine/timer/Transition.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"

namespace game::editor {
namespace {

constexpr double kFlashMs = 200, kSaveDelayMs = 150, kZoomMs = 200, kZoomStep = 0.2;
constexpr double kScaleStep = 0.05, kAlphaStep = 0.025, kMarkerStep = 24;

// Gives empty text when the object has no level record or its type is not text, so it matches none
// of the kinds compared below.
std::string objType(const engine::Group& obj) {
    const auto* f = obj.findData<leveldata::LevelObject>();
    const std::string* t = f ? f->objType.asText() : nullptr;
    return t ? *t : "";
}

// One scale step away from 0 or toward it, never reaching 0: the magnitude
// stays at least 0.05 and the sign is kept.
double scaleStep(double s, double delta) {
    const double sign = s < 0 ? -1 : 1;
    // The step works on the magnitude, so a flipped object grows and shrinks like any other: -0.5
    // with 0.05 gives -0.55, and 0.05 with -0.05 stays at 0.05.
    return sign * std::max(kScaleMin, std::abs(s) + delta);
}

// Rounds to two decimals for display, with halves going up: 0.125 gives 0.13 and -0.125 gives
// -0.12.
double round2(double v) { return std::floor(v * 100 + 0.5) / 100; }

} // namespace

bool Dispatcher::tapCb(engine::Event& event) {
    engine::DisplayObject* control = event.target.get();
    if (!control) return false;
    flash(*control);
    const std::string& id = control->id;
    // The camera counter and the tabs are tried before the group is looked at, so their controls
    // work whatever their parent is.
    if (cameraCounterTap(*control)) return false;
    if (tabs(id)) return false;
    const engine::Group* parent = control->parent();
    const std::string group = parent ? parent->name : "";
    // Only the direct parent counts, so a control must sit straight in its slide group. In return
    // an id needs to be unique only within its group.
    if (group == "slide_left_pop_hand") handPop(id);
    else if (group == "slide_left_pop_scale") scalePop(id);
    else if (group == "slide_left_pop_rot") rotationPop(id);
    else if (group == "slide_left_pop_zdepth") zdepthPop(id);
    else if (group == "slide_left_pop_alpha") alphaPop(id);
    else if (group == "slide_top") topBar(id);
    else if (group == "slide_left") leftTools(id) || leftCommands(id);
    else if (group == "slide_right") rightBar(id);
    return false;  // taps reach what lies beneath
}

void Dispatcher::flash(engine::DisplayObject& control) { flashOnImage(control, kFlashMs); }

// Returns false for any id that is not a tab, which lets tapCb go on to the groups.
bool Dispatcher::tabs(const std::string& id) {
    if (id == "left-tab") owner_.tools().toggleBar(Slide::Left);
    else if (id == "top-tab") owner_.tools().toggleBar(Slide::Top);
    else if (id == "right-tab") owner_.tools().toggleBar(Slide::Right);
    else return false;
    return true;
}

bool Dispatcher::handPop(const std::string& id) {
    engine::Group* root = owner_.state().stageRoot.get();
    if (!root) return false;
    if (id == "zoom-in" || id == "zoom-out") {
        // The reference point becomes the stage point now under (240, 160), so the zoom grows and
        // shrinks around that spot and not around the stage's origin.
        const engine::Point ref = root->contentToLocal({240, 160});
        root->xReference = ref.x;
        root->yReference = ref.y;
        // The target is one step from the scale at the moment of the tap, kept within the zoom
        // limits: from 1, zoom-in aims at 1.2.
        const double to = std::clamp(root->xScale + (id == "zoom-in" ? kZoomStep : -kZoomStep), kZoomMin, kZoomMax);
        engine::TransitionParams zoom;
        zoom.xScale = zoom.yScale = to;
        zoom.time = kZoomMs;
        zoom.easing = engine::Easing::InOutQuad;
        engine::transition::to(root->ref(), zoom);
    } else if (id == "zoom-reset" || id == "move-reset") {
        root->xScale = root->yScale = 1;
        // The zoom reset leaves the stage where it was moved; move-reset also clears the reference
        // point left by zooming and returns to the home position.
        if (id == "move-reset") {
            root->xReference = root->yReference = 0;
            root->x = owner_.state().homeX;
            root->y = owner_.state().homeY;
        }
    } else {
        return false;
    }
    return true;
}

void Dispatcher::scaleText(const engine::Group& obj) {
    owner_.updateFocuseText("obj", "xScale:(" + engine::numToText(round2(obj.xScale)) + " ) yScale:(" +
                                       engine::numToText(round2(obj.yScale)) + " )");
}

bool Dispatcher::scalePop(const std::string& id) {
    engine::Group* obj = owner_.state().focusObject.get();
    if (!obj) return false;
    const std::string kind = objType(*obj);
    // Only these five kinds can be stepped. For any other, plus and min change nothing but still
    // count as handled and show the current scale; reset and the flips work on every kind.
    const bool scalable = kind == "static" || kind == "camera" || kind == "dynamic" || kind == "overlays" ||
                          kind == "backgrounds";
    if ((id == "plus" || id == "min") && scalable) {
        const double d = id == "plus" ? kScaleStep : -kScaleStep;
        obj->xScale = scaleStep(obj->xScale, d);
        obj->yScale = scaleStep(obj->yScale, d);
    } else if (id == "reset") {
        obj->xScale = obj->yScale = 1;
    } else if (id == "flipH") {
        // A flip is just a change of sign, which scaleStep keeps, so it survives later plus and
        // min taps.
        obj->xScale = -obj->xScale;
    } else if (id == "flipV") {
        obj->yScale = -obj->yScale;
    } else if (id != "plus" && id != "min") {
        return false;
    }
    scaleText(*obj);
    return true;
}

// A degree button stores its step and picks it without turning the object here; only resetdeg
// writes the rotation directly.
bool Dispatcher::rotationPop(const std::string& id) {
    engine::Group* obj = owner_.state().focusObject.get();
    if (!obj) return false;
    static const std::pair<const char*, int> kSteps[] = {{"1deg", 1}, {"15deg", 15}, {"45deg", 45}, {"90deg", 90}};
    for (const auto& [step, degrees] : kSteps)
        if (id == step) {
            owner_.state().rotationStep = degrees;
            owner_.rotatePick(id);
            return true;
        }
    if (id != "resetdeg") return false;
    obj->rotation = 0;
    // The selection's ring is cleared along with the rotation, so it does not keep standing for
    // the old angle.
    owner_.selection().clearRing(*obj);
    return true;
}

bool Dispatcher::alphaPop(const std::string& id) {
    engine::Group* obj = owner_.state().focusObject.get();
    if (!obj) return false;
    // Alpha is held within 0 to 1: a step up from 0.99 would give 1.015 and is cut to 1.
    if (id == "alphaplus") obj->alpha = std::min(1.0, obj->alpha + kAlphaStep);
    else if (id == "alphaplusmin") obj->alpha = std::max(0.0, obj->alpha - kAlphaStep);
    else if (id == "alphaplusreset") obj->alpha = 1;
    else return false;
    owner_.updateFocuseText("mode", "Alpha: " + obj->name);
    owner_.updateFocuseText("obj", "Alpha:  (" + engine::numToText(obj->alpha) + ")");
    return true;
}

bool Dispatcher::zdepthPop(const std::string& id) {
    engine::Group* obj = owner_.state().focusObject.get();
    if (!obj) return false;
    // There are no single steps: the object goes to the very front or the very back of its parent
    // group.
    if (id == "zdepthplus") obj->toFront();
    else if (id == "zdepthmin") obj->toBack();
    else return false;
    return true;
}

bool Dispatcher::topBar(const std::string& id) {
    if (id == "load") {
        // Returning true means the id was known, not that the list opened: hand mode or an open
        // pop-up refuses it.
        if (owner_.state().handMode || owner_.state().popupOpen) return true;
        owner_.removeFocuse();
        owner_.levelList().openEpisodes();
    } else if (id == "play") {
        // The test run plays the saved file; a failed save stays here.
        require<objectScroller>()->exit();
        // The name passed on is the one just saved, so the test run and the file agree.
        save([](edit& self, const std::string& name) { self.outside().playSaved(name); });
    } else if (id == "save") {
        save();
    } else {
        return false;
    }
    return true;
}

// The callback may be empty, as for the plain save button. It is called only after a successful
// save, from the timer and not from the tap.
void Dispatcher::save(std::function<void(edit&, const std::string&)> then) {
    owner_.removeFocuse();
    // The zoom is only a view setting, so it goes back to 1 before the stage is written.
    if (engine::Group* root = owner_.state().stageRoot.get()) root->xScale = root->yScale = 1;
    // The timer must not keep the editor alive. If the editor is gone or dead when it fires,
    // nothing is saved and the callback does not run.
    std::weak_ptr<edit> weak = owner_.selfAs<edit>();
    // The stage is written as it stands when the timer fires, so a change
    // made in these 150 ms is saved too.
    engine::timer::performWithDelay(kSaveDelayMs, [weak, then](engine::TimerEvent&) {
        auto self = weak.lock();
        if (!self || self->dead()) return;
        // The level name is read when the timer fires, like the stage itself.
        const std::string name = self->levelName();
        const bool saved = self->outside().save(name);
        if (saved) {
            self->updateFocuseText("mode", "Saved: " + name);
        } else {
            self->updateFocuseText("mode", "Save FAILED: " + name);
            engine::log("Save FAILED: " + name);
        }
        self->updateFocuseText("obj", "");
        if (saved && then) then(*self, name);
    });
}

namespace {

// Ties a tool button to the tool it picks, its status prefix and the pop-out it toggles, so a new
// tool of the same pattern needs only a row.
struct ToolRow {
    const char* id;
    const char* tool;
    const char* mode;  // MODE prefix before the name
    Slide pop;
    bool togglesPop;
};

// The move tool has no pop-out. Its Slide::Count is a filler that is never passed to toggle(),
// because togglesPop is false.
constexpr ToolRow kToolRows[] = {
    {"move", "move", "Move: ", Slide::Count, false},
    {"rotate", "rotate", "Rot: ", Slide::Rotation, true},
    {"scale", "scale", "Scale: ", Slide::Scale, true},
    {"alpha", "alpha", "Alpha: ", Slide::Alpha, true},
    {"zdepth", "zdepth", "Move Z-depth: ", Slide::ZDepth, true},
};

// Touches only children marked as editor handles of the given type; the object's own parts keep
// their visibility.
void showHandles(engine::Group& obj, const char* moveType, bool shown) {
    for (const auto& child : obj.children())
        if (const auto* h = child->findData<leveldata::EditorHandle>(); h && h->moveType == moveType)
            child->isVisible = shown;
}

} // namespace

bool Dispatcher::leftTools(const std::string& id) {
    engine::Group* obj = owner_.state().focusObject.get();
    for (const ToolRow& row : kToolRows) {
        if (id != row.id) continue;
        // A tool id with nothing selected still counts as handled, so tapCb does not go on to
        // leftCommands.
        if (!obj) return true;
        owner_.buttonPick(row.tool);
        if (row.togglesPop) owner_.tools().toggle(row.pop);
        owner_.updateFocuseText("mode", row.mode + obj->name);
        // Rotation uses the circle handles, move and scale the box handles, and each hides the
        // other set. Alpha and z-depth leave the handles as they are.
        if (id == "rotate") {
            showHandles(*obj, "box", false);
            showHandles(*obj, "circle", true);
            owner_.updateFocuseText("obj", "Rot: " + engine::numToText(owner_.selection().lastRot(*obj)));
        } else if (id == "move" || id == "scale") {
            showHandles(*obj, "circle", false);
            showHandles(*obj, "box", true);
            if (id == "move")
                owner_.updateFocuseText("obj", "Pos: " + engine::numToText(obj->x) + "*" + engine::numToText(obj->y));
            else owner_.updateFocuseText("obj", "xScale:( ) yScale:( )");
        } else if (id == "alpha") {
            owner_.updateFocuseText("obj", "Alpha:  (" + engine::numToText(obj->alpha) + ")");
        } else {
            owner_.updateFocuseText("obj", "Current Zdepth:");
        }
        return true;
    }
    return false;
}

// Commands that need a selection test for it in their condition, so without one they fall through
// to the final false and do nothing.
bool Dispatcher::leftCommands(const std::string& id) {
    engine::Group* obj = owner_.state().focusObject.get();
    const ControlRegistry& c = owner_.controls();
    if (id == "pick") {
        // A half-made link pick is dropped first, so it cannot carry over into the new pick.
        LinkPicks(owner_).cancelPending();
        owner_.removeFocuse();
        owner_.buttonPick("pick");
        owner_.updateFocuseText("mode", "Pick Object!");
        owner_.updateFocuseText("obj", "");
    } else if (id == "layer" && obj) {
        layerMode(*obj);
    } else if (id == "layeron" && obj) {
        // Undoes layerMode: the insert buttons and the marker go, the mode flag is cleared, and
        // "layer" takes the place of "layeron" again.
        for (int n = 1; n <= 7; ++n) c.hide("insert-" + std::to_string(n));
        c.hide("currentLayer");
        owner_.state().layerMoveMode = false;
        owner_.buttonPick("move");
        c.show("layer");
        c.hide("layeron");
        owner_.updateFocuseText("mode", "");
        owner_.updateFocuseText("obj", "");
    } else if (id == "hand" || id == "handon") {
        // Both hand buttons toggle the same pop-out; only "hand" writes a status.
        owner_.tools().toggle(Slide::Hand);
        owner_.buttonPick(id);
        if (id == "hand") {
            owner_.updateFocuseText("mode", "Move");
            owner_.updateFocuseText("obj", "Stage Move");
        }
    } else if (id == "delet" && obj) {
        deleteFocused();
    } else if (id == "dupe" && obj) {
        const std::string kind = objType(*obj);
        // The mark is set before dupeObject runs and also for the three kinds excluded below, for
        // which dupeObject is not called and no message appears.
        obj->data<leveldata::EditorObject>().dupe = true;
        if (kind != "widget" && kind != "backgrounds" && kind != "spinners" &&
            !require<objectScroller>()->dupeObject(*obj))
            owner_.updateFocuseText("mode", "Cannot duplicate: " + obj->name);
    } else if (id == "colorpick" && obj) {
        require<editPopColorUI>()->createColorPop(obj);
    } else if (id == "config_obj" && obj) {
        owner_.configPopup().createConfigPOP();
    } else if (id == "cam") {
        owner_.state().cameraShown = owner_.state().cameraShown ? 0 : 1;
        owner_.outside().toggleCam(owner_.state().cameraShown);
    } else if (id == "lock" || id == "lockon") {
        // The two buttons replace each other: tapping "lock" hides it, shows "lockon" and hides
        // the shapes; tapping "lockon" does the reverse.
        c.setShown("lock", id == "lockon");
        c.setShown("lockon", id == "lock");
        collisionShapes(id == "lockon");
    } else {
        return false;
    }
    return true;
}

bool Dispatcher::rightBar(const std::string& id) {
    if (id == "tile") owner_.tilePopup().createTilePOP();
    else if (id == "loadobj") owner_.levelList().openCategories(true);
    else return false;
    return true;
}

void Dispatcher::layerMode(engine::Group& obj) {
    const ControlRegistry& c = owner_.controls();
    engine::DisplayObject* marker = c.find("currentLayer");
    if (marker) {
        marker->isVisible = true;
        // The marker's first y is remembered once, because later its y already holds a layer
        // offset and the steps would add up from visit to visit.
        if (!markerKnown_) markerBase_ = marker->y, markerKnown_ = true;
        const auto* f = obj.findData<leveldata::LevelObject>();
        // An object on layer 3 puts the marker 3 * 24 = 72 below its base; one without a layer
        // number leaves it at the base.
        marker->y = markerBase_ + kMarkerStep * (f ? f->layer.numberOr(0) : 0);
    }
    owner_.state().layerMoveMode = true;
    for (int n = 1; n <= 7; ++n) {
        const std::string insert = "insert-" + std::to_string(n);
        c.show(insert);
        // The insert buttons are raised so that nothing else in their group covers them.
        if (engine::DisplayObject* b = c.find(insert)) b->toFront();
    }
    c.hide("layer");
    c.show("layeron");
    owner_.updateFocuseText("mode", "Move from Layer: " + obj.name);
    owner_.updateFocuseText("obj", "Layer:");
}

void Dispatcher::deleteFocused() {
    engine::Group* obj = owner_.state().focusObject.get();
    if (!obj) return;
    owner_.controls().hide("link_A");
    owner_.controls().hide("link_B");
    owner_.buttonPick("");
    // Pop-ups working on this object are closed while it still exists, so none is left open on a
    // removed object.
    owner_.closePopupsHolding(*obj);
    const std::string name = obj->name;
    owner_.updateFocuseText("mode", "Deleted: " + name);
    owner_.updateFocuseText("obj", "");
    // The selection is emptied before the removal, so nothing run by it can reach the dying object
    // through focusObject.
    owner_.state().focusObject = {};
    removeWithListeners(*obj);
    owner_.buttonPick("pick");
    owner_.updateFocuseText("mode", "Pick Object!");
    owner_.updateFocuseText("obj", "");
}

// The collision shapes of layer 6: hidden by "lock", shown again by "lockon".
void Dispatcher::collisionShapes(bool shown) {
    // Without a layer 6 there is nothing to switch. Within it only groups of type "collision"
    // change, so other objects on the layer stay visible.
    auto layer = leveldata::layerGroup(6);
    if (!layer) return;
    for (const auto& child : layer->children())
        if (auto* g = dynamic_cast<engine::Group*>(child.get()); g && objType(*g) == "collision") child->isVisible = shown;
}

} // namespace game::editor
