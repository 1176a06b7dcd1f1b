#pragma once
// What the editor's builders share: field values from catalogue columns, a
// frame by picture name, record fields copied from a duplicated object, and
// the editor-only fields of statics and cameras.
#include <optional>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/LevelObject.h"
#include "shell/UUID.h"

namespace game::editor {

// A static's catalogue size and the sign that its drawn size derives from it;
// a tiled static's strip of copies.
struct StaticFields : engine::Component {
    std::optional<double> orgW, orgH;
    bool newLoaded = false;
    bool isTile = false;
    engine::ObjRef<engine::Group> tiles;
};

// A palette camera's counter texts, by the counter's name.
struct CameraCounters : engine::Component {
    engine::ObjRef<engine::Text> cam_up_txt, cam_down_txt, cam_right_txt, cam_left_txt, spawndeath_txt,
        eventCount_txt, nextCam_txt;
};

inline leveldata::LevelValue flagOf(const std::optional<bool>& b) {
    return b ? leveldata::LevelValue::flag(*b) : leveldata::LevelValue{};
}
inline leveldata::LevelValue freshUuid() { return leveldata::LevelValue::text(UUID()); }

// Every record field the source carries onto the copy (its uuid too, which
// the builders then renew where the kind gets one).
inline void copyRecordFields(leveldata::LevelObject& to, const leveldata::LevelObject& from) {
    for (int n = 0; n < leveldata::kFieldCount; ++n) {
        const auto f = static_cast<leveldata::Field>(n);
        if (leveldata::LevelValue* dst = to.field(f))
            if (const leveldata::LevelValue* src = from.field(f)) *dst = *src;
    }
}

// The material the reader gives an object saved without one (a still box or
// circle: 1, 1, 0; a spawn: its row's), so that a placed one saves the same
// before and after its level is reopened.
inline void readerMaterial(leveldata::LevelObject& f, double density = 1, double friction = 1, double bounce = 0) {
    if (f.density.asNumber()) return;
    f.density = leveldata::LevelValue::number(density);
    f.friction = leveldata::LevelValue::number(friction);
    f.bounce = leveldata::LevelValue::number(bounce);
}

inline std::string textOf(const leveldata::LevelValue& v) { return v.asText() ? *v.asText() : ""; }

} // namespace game::editor
