/*
 * Gathers the editor's objects back into level text and writes it as a file. editSave finds the
 * path and calls saveTo, which has levelText walk the layers, saveChildren walk each layer's
 * objects and getObjInfo fill one line per object. A value that cannot stand in a line stops the
 * walk at once, and its reason travels up through the why argument to the log. Nothing is written
 * until the whole text exists.
 */
#include "leveldata/editSave.h"

#include <cmath>
#include <regex>

#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/files/Files.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelFormat.h"
#include "leveldata/LevelObject.h"
#include "leveldata/MoverBuilder.h"
#include "shell/Game.h"
#include "shell/file.h"

namespace game::leveldata {
namespace {

using F = Field;

// The spelling must match the groups' own names, "moutains_dis" included. The order here has no
// effect on the file, which follows the stage's children.
constexpr const char* kLayerNames[] = {"color_dis",  "clouds_dis", "moutains_dis", "hills_dis",
                                       "bground_dis", "ground_dis", "fground_dis"};

bool isLayerName(const std::string& name) {
    for (const char* layer : kLayerNames)
        if (name == layer) return true;
    return false;
}

// The bar separates values and a line break ends a record, so either one inside a value would
// shift the slots or split the line when it is read again.
bool writable(std::string_view text) { return text.find_first_of("|\r\n") == std::string_view::npos; }

// A link's saved size is the box its two ends span in the layer: the palette
// and the reader draw its chain and end handles differently, so its drawn
// size would change when its level is opened again.
std::optional<double> linkSpan(const engine::DisplayObject& o, Field f) {
    const LevelObject* fields = o.findData<LevelObject>();
    if (!fields || !fields->isLink) return std::nullopt;
    const bool across = f == F::width;
    const auto a = (across ? fields->g_ApointX : fields->g_ApointY).asNumber();
    const auto b = (across ? fields->g_BpointX : fields->g_BpointY).asNumber();
    if (!a || !b) return std::nullopt;
    // Ends at x 100 and 40 give a width of 60, whichever end comes first. A link without two
    // numeric ends gives nothing, and displayValue then falls back on the drawn size.
    return std::abs(*b - *a);
}

// The display property of a slot that names one, else nothing.
std::optional<double> displayValue(const engine::DisplayObject& o, Field f) {
    switch (f) {
        case F::x: return o.x;
        case F::y: return o.y;
        case F::xScale: return o.xScale;
        case F::yScale: return o.yScale;
        case F::rotation: return o.rotation;
        case F::alpha: return o.alpha;
        case F::width: return linkSpan(o, f).value_or(o.contentWidth());
        case F::height: return linkSpan(o, f).value_or(o.contentHeight());
        default: return std::nullopt;
    }
}

// The camera's fields, which live on CAM rather than on its group.
const LevelValue* cameraValue(const LevelCamera& cam, Field f) {
    // Name, position, scale and the other display slots are missing here because getObjInfo
    // settles them before it asks for a camera's value.
    switch (f) {
        case F::objType: return &cam.objType;
        case F::isSaved: return &cam.isSaved;
        case F::imageW: return &cam.imageW;
        case F::imageH: return &cam.imageH;
        case F::s_spawndeath: return &cam.s_spawndeath;
        case F::s_eventCount: return &cam.s_eventCount;
        case F::s_nextCam: return &cam.s_nextCam;
        case F::s_timebonus: return &cam.s_timebonus;
        case F::cam_top: return &cam.cam_top;
        case F::cam_down: return &cam.cam_down;
        case F::cam_left: return &cam.cam_left;
        case F::cam_right: return &cam.cam_right;
        case F::layer: return &cam.layer;
        case F::uuid: return &cam.uuid;
        default: return nullptr;
    }
}

// A value as the line gets it; a text that a line cannot hold is kept as
// read, for the check that refuses the save.
std::string slotText(const LevelValue& value) {
    if (const std::string* text = value.asText(); text && !text->empty() && !writable(*text)) return *text;
    return value.toText();
}

bool isSaved(const engine::DisplayObject& object) {
    if (!dynamic_cast<const engine::Group*>(&object)) return false;
    // A camera group answers by its camera's own flag alone, even if it also carries object
    // fields.
    if (const LevelCamera* cam = cameraOf(object)) return cam->isSaved.isSet();
    const LevelObject* fields = object.findData<LevelObject>();
    return fields && fields->isSaved.isSet();
}

} // namespace

bool isLevelName(std::string_view name) {
    // The whole name must match, so "ep_1_lvl_0", "ep_1_lvl_07" and "ep_1_lvl_100" are refused, as
    // is a name with a path separator. The pattern is compiled once and kept.
    static const std::regex form("ep_[1-9]_lvl_([1-9]|[1-9][0-9])");
    return std::regex_match(name.begin(), name.end(), form);
}

LevelWriter::LevelWriter() : write(engine::files::writeAll) {}

std::vector<std::string> LevelWriter::getObjInfo(const engine::DisplayObject& object) const {
    std::vector<std::string> line(kWrittenFields, "f");
    if (const RawRecord* raw = object.findData<RawRecord>()) {
        // An object that carries a raw record is written from it unchanged, whatever the group
        // shows now. A shorter record is filled up with "f" and a longer one is cut at the written
        // field count.
        for (std::size_t i = 0; i < line.size() && i < raw->values.size(); ++i) line[i] = raw->values[i];
        return line;
    }
    const LevelCamera* cam = cameraOf(object);
    const LevelObject* fields = object.findData<LevelObject>();
    for (int n = 0; n < kWrittenFields; ++n) {
        const Field f = static_cast<Field>(n);
        std::string& slot = line[static_cast<std::size_t>(n)];
        // This slot keeps the "f" it started with; only a raw record can put something else there.
        if (f == F::temp1) continue;
        if (f == F::name) {
            slot = cam ? cam->name : object.name;
            // saveChildren refuses an empty value, so a nameless object would otherwise block the
            // whole save.
            if (slot.empty()) slot = "f";
        } else if (auto shown = displayValue(object, f)) {
            // This case comes before the camera and the object fields, so position, scale,
            // rotation, alpha and size are taken from the group as it stands, not from values
            // stored when it was loaded.
            slot = engine::numToText(*shown);
        } else if (cam) {
            if (const LevelValue* v = cameraValue(*cam, f)) slot = slotText(*v);
        } else if (fields && f == F::isInterActive && fields->objType.asText() && *fields->objType.asText() == "mover") {
            // A mover's path is made from its current points, not from the text stored in this
            // field.
            slot = moverPathText(fields->play.points);
        } else if (fields) {
            // The myShape_12 slot repeats the value of myShape. A field without a slot in the
            // object stays "f".
            if (const LevelValue* v = fields->field(f == F::myShape_12 ? F::myShape : f)) slot = slotText(*v);
        }
    }
    return line;
}

std::optional<std::string> LevelWriter::saveChildren(const engine::Group& layerGroup, std::string& why) const {
    std::string out;
    for (const auto& child : layerGroup.children()) {
        if (!isSaved(*child)) continue;
        const std::vector<std::string> values = getObjInfo(*child);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!writable(values[i]) || values[i].empty()) {
                // The slot index is also the Field value, which is how the message can name the
                // field.
                why = "the field " + std::string(fieldInfo(static_cast<Field>(i)).name) + " of \"" + shown(child->name) +
                      "\" cannot be written in a line";
                return std::nullopt;
            }
            // The bar goes before each value except the first, so a line of 94 values has 93 bars
            // and none at its end.
            out += (i ? "|" : "") + values[i];
        }
        out += "\n";
    }
    return out;
}

std::optional<std::string> LevelWriter::levelText(const engine::Group& stageGroup, std::string& why) const {
    std::string text;
    for (const auto& child : stageGroup.children()) {
        auto* layer = dynamic_cast<const engine::Group*>(child.get());
        // Other children of the stage, such as the hidden holding group, are passed over, so an
        // object still waiting there is not written.
        if (!layer || !isLayerName(layer->name)) continue;
        auto lines = saveChildren(*layer, why);
        if (!lines) return std::nullopt;
        text += *lines;
    }
    return text;
}

bool LevelWriter::saveTo(engine::Group* stageGroup, const std::string& levelName, const std::string& path) {
    if (!stageGroup) {
        engine::log("editSave: no level to save");
        return false;
    }
    if (!isLevelName(levelName)) {
        engine::log("editSave: \"" + shown(levelName) + "\" is no level name");
        return false;
    }
    std::string why;
    // The text is complete before write is called, so a value that cannot be written is found
    // while the file is still untouched.
    const std::optional<std::string> text = levelText(*stageGroup, why);
    if (!text) {
        engine::log("editSave: " + why + "; " + levelName + ".lvl is left as it was");
        return false;
    }
    if (!write(path, *text)) {
        engine::log("writeFileName open error! " + levelName + ".lvl is left as it was");
        return false;
    }
    return true;
}

bool LevelWriter::editSave(engine::Group* stageGroup, const std::string& levelName) {
    // With a bad name saveTo returns before it uses the path, so the empty one is never opened.
    // Going through it keeps the log message in one place and avoids asking the file service about
    // such a name.
    if (!isLevelName(levelName)) return saveTo(stageGroup, levelName, "");
    const auto path = require<file>()->getPath(levelName + ".lvl");
    if (!path) {
        engine::log("editSave: no path for " + levelName + ".lvl");
        return false;
    }
    return saveTo(stageGroup, levelName, *path);
}

} // namespace game::leveldata
