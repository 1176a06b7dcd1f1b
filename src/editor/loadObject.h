#pragma once
// The editor's object builders: a palette row, or the object being
// duplicated, turned into an editor object (a group holding the visual, its
// handles and its move box) with the record fields the level writer saves.
// Nothing is inserted into a layer here (a mover's points and handle
// excepted); the caller places the result with addObjectToLevel.
#include <string>

#include "engine/display/Group.h"
#include "engine/modules/Module.h"
#include "leveldata/CatalogueRow.h"

namespace game::editor {

// What a builder is given: a palette row (with w and h) or a source object.
struct BuildEntry {
    leveldata::CatalogueRow row;        // the palette row, or the kind and name of the source
    engine::Group* source = nullptr;    // the object being duplicated
    bool isDupe() const { return source != nullptr; }
};

class loadObject : public engine::Module {
public:
    static constexpr const char* kName = "loadObject";

    // The object built from a palette row; null when the kind builds none,
    // the builder gave up, or for a background colour (applied instead).
    engine::Group* loadObj(const leveldata::CatalogueRow& entry);
    // A copy of a placed object; the source is never written to (its "dupe"
    // mark aside, which the static builder clears).
    engine::Group* dupe(engine::Group& source);
    // The background colour of the row's name onto the level's background.
    void setNewColor(const leveldata::CatalogueRow& entry);

    engine::Group* build(const std::string& kind, BuildEntry& entry);

    // The builders, one per kind (the ones that build nothing are not listed).
    engine::Group* loadSpawn(BuildEntry& entry);
    engine::Group* loadStatic(BuildEntry& entry);
    engine::Group* loadDynamic(BuildEntry& entry);
    engine::Group* loadBackground(BuildEntry& entry);
    engine::Group* loadWidget(BuildEntry& entry);
    engine::Group* loadCamera(BuildEntry& entry);
    engine::Group* loadLink(BuildEntry& entry);
    engine::Group* gears(BuildEntry& entry);
    engine::Group* loadCollisionObject(BuildEntry& entry);
    engine::Group* mover(BuildEntry& entry);
};

// Selection fields, pickObject, a visible move box (content + 5) and a hidden
// rotation ring (the larger half-size, each capped at 150, + 10).
void attachTouchObj(engine::DisplayObject& visual, engine::Group& obj, const std::string& name);
// The light variant: a move box sized by kind (link: w + 5 by h - 25; line:
// half the group's size), no ring.
void attachTouchObjW(engine::DisplayObject& visual, engine::Group& obj, const std::string& name);

// The frontmost background object of layer 1 takes the colour at both ends
// of its gradient; false (with MODE "Place a background first") without one.
bool setBackGroundColor(const leveldata::Rgb& colour);

} // namespace game::editor
