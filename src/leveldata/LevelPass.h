#pragma once
// One pass of the reader over a level's records: each record goes to its
// kind's builder, then the reader's own steps for that kind place it (centred
// where the kind says so), give it its layer and the fields every object of
// the kind carries, insert it (at once, or one frame later for the deferred
// kinds) and register it for replay. The steps one frame later run on plain
// 1 ms timers, in the order they were started.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "leveldata/KindBuilders.h"
#include "leveldata/LevelFormat.h"
#include "leveldata/RecordRules.h"

namespace game::leveldata {

class editLoadLevel;
struct LevelLoadReport;

class LevelPass {
public:
    LevelPass(editLoadLevel& reader, bool isEditor, engine::Group& holding, LevelLoadReport& report);

    // Builds one record (the editor's uuid rule first).
    void build(LevelRecord& record);
    // A hidden placeholder for a line the editor could not build, in its
    // layer (6 when it has none), keeping the line's values for the writer.
    void placeholder(int line, const std::vector<std::string>& raw, std::optional<int> layer);

private:
    using Ref = engine::ObjRef<>;

    void refuse(const LevelRecord& record, const std::string& why);
    Built dispatch(LevelRecord& record);
    Built builderFor(Kind kind, LevelRecord& record);
    void steps(Kind kind, const LevelRecord& record, engine::DisplayObject& object);

    void background(const LevelRecord& record, engine::DisplayObject& object);
    void mover(const LevelRecord& record, engine::DisplayObject& object);
    void staticImage(const LevelRecord& record, engine::DisplayObject& object);
    void gear(const LevelRecord& record, engine::DisplayObject& object);
    void overlay(const LevelRecord& record, engine::DisplayObject& object);
    void collision(Kind kind, const LevelRecord& record, engine::DisplayObject& object);
    void widget(const LevelRecord& record, engine::DisplayObject& object);
    void camera(const LevelRecord& record, engine::DisplayObject& object);
    void dynamicObject(const LevelRecord& record, engine::DisplayObject& object);
    void spawn(const LevelRecord& record, engine::DisplayObject& object);
    void link(const LevelRecord& record, engine::DisplayObject& object);

    // The layer the rule gives the object; its layer field takes it.
    int chooseLayer(const LevelRecord& record, engine::DisplayObject& object);
    void insert(int layer, engine::DisplayObject& object);
    // Insertion one frame later (then, for spawns, to the front).
    void insertLater(int layer, engine::DisplayObject& object, bool toFront = false);
    // x, y and rotation set again one frame later.
    void replaceLater(const LevelRecord& record, engine::DisplayObject& object);
    void later(std::function<void()> step);
    void addResetObject(engine::DisplayObject& object);

    editLoadLevel& reader_;
    bool isEditor_;
    engine::Group& holding_;
    LevelLoadReport& report_;
};

} // namespace game::leveldata
