#pragma once
// Level lines by field name, the fixtures, and a fresh game on a test app
// with the level's groups, reading level files from a private levels
// directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/harness/TestApp.h"
#include "engine/physics/World.h"
#include "level/MakeLayers.h"
#include "leveldata/LevelFormat.h"
#include "leveldata/editLoadLevel.h"
#include "support/FakeScreens.h"
#include "support/ResourcesWithoutLevels.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/cleangroup.h"
#include "shell/l_gameMain.h"

namespace leveltest {

using FieldList = std::vector<std::pair<std::string, std::string>>;
using Fields = std::initializer_list<std::pair<const char*, std::string>>;

// A line of 94 values: "f" but for the named fields, and isSaved "true".
inline std::string lineOf(const FieldList& fields) {
    std::vector<std::string> v(game::leveldata::kWrittenFields, "f");
    const auto set = [&](std::string_view name, const std::string& value) {
        bool found = false;
        for (int i = 0; i < game::leveldata::kWrittenFields; ++i)
            if (game::leveldata::fieldInfo(static_cast<game::leveldata::Field>(i)).name == name) {
                v[static_cast<std::size_t>(i)] = value;
                found = true;
            }
        EXPECT_TRUE(found) << "no field " << name;
    };
    set("isSaved", "true");
    for (const auto& [name, value] : fields) set(name, value);
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "|" : "") + v[i];
    return out;
}

inline std::string line(Fields fields) {
    FieldList list;
    for (const auto& [name, value] : fields) list.emplace_back(name, value);
    return lineOf(list);
}

// The line with its last n values cut off.
inline std::string cut(std::string text, int n) {
    for (int i = 0; i < n; ++i) text = text.substr(0, text.rfind('|'));
    return text;
}

inline std::string lines(const std::vector<std::string>& each) {
    std::string out;
    for (const std::string& l : each) out += l + "\n";
    return out;
}

// Records every fixture carries in its place.
inline std::string camera(const std::string& name = "cam_1", const std::string& layer = "7") {
    return line({{"name", name}, {"objType", "camera"}, {"x", "240"}, {"y", "160"}, {"xScale", "1"},
                 {"yScale", "1"}, {"rotation", "0"}, {"layer", layer}, {"s_timebonus", "45"},
                 {"s_spawndeath", "1"}, {"s_eventCount", "0"}, {"s_nextCam", "0"}});
}

// The first object named name in the group's subtree, front to back; null without one.
inline engine::DisplayObject* named(engine::Group& group, const std::string& name) {
    for (const auto& child : group.children()) {
        if (child->name == name) return child.get();
        if (auto* inner = dynamic_cast<engine::Group*>(child.get()))
            if (auto* found = named(*inner, name)) return found;
    }
    return nullptr;
}

inline std::string fixtureDir() { return std::string(SP_TEST_SOURCE_DIR) + "/tests/leveldata/fixtures"; }

inline std::vector<std::string> fixtureNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fixtureDir()))
        if (entry.path().extension() == ".lvl") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string fixtureText(const std::string& name) {
    std::ifstream in(fixtureDir() + "/" + name + ".lvl", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string makeTempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "sp-level-XXXXXX").string();
    if (!mkdtemp(templ.data())) ADD_FAILURE() << "mkdtemp failed";
    return templ;
}

// The level runtime's entries the reader calls, recorded.
struct RecordingLevel : testsupport::FakeLevel {
    static inline std::vector<engine::ObjRef<>>* registered = nullptr;
    void addResetObject(const engine::ObjRef<>& obj) override {
        if (registered) registered->push_back(obj);
    }
};

// Makes the current game's level slot record what the builders register in into.
inline void watchRegistrations(std::vector<engine::ObjRef<>>& into) {
    RecordingLevel::registered = &into;
    game::screenServices().level = game::provide<game::LevelRuntime, RecordingLevel>();
}

// A game with the level's groups (level_display, bground_dis, ground_dis) and
// level files read from levelsDir(), as a developer build reads them.
class LevelFixture {
public:
    explicit LevelFixture(const std::string& profile = "linux", bool highRes = true)
        : app({.resourceDir = withoutShippedLevels(dir_ + "/res"), .documentsDir = dir_ + "/docs",
               .profile = profile, .levelsDir = dir_}) {
        ctx.g.switches.useTester = true;
        ctx.g.dis_scale = highRes ? "@15x" : "";
        ctx.g.img_scale = highRes ? 0.5 : 1;
        game::require<game::cleangroup>();
        engine::physics::start(true);
        game::regenGameCore();
    }
    ~LevelFixture() {
        ctx.modules.clear();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::string& levelsDir() const { return dir_; }
    game::Globals& g() { return ctx.g; }
    void writeLevel(const std::string& name, const std::string& text) {
        std::ofstream(dir_ + "/" + name + ".lvl", std::ios::binary) << text;
    }
    std::shared_ptr<game::leveldata::editLoadLevel> reader() {
        return game::require<game::leveldata::editLoadLevel>();
    }
    game::leveldata::LevelLoadReport load(const std::string& text, bool isEditor = false) {
        game::level::makeLevelLayers(isEditor);
        return reader()->loadText(text, isEditor);
    }
    game::leveldata::LevelLoadReport loadFile(const std::string& name, bool isEditor = false) {
        game::level::makeLevelLayers(isEditor);
        return reader()->loadLevel(name, isEditor);
    }

    engine::LogQuiet quiet;

private:
    static std::string withoutShippedLevels(const std::string& res) {
        testsupport::linkResourcesWithoutLevels(res);
        return res;
    }
    std::string dir_ = makeTempDir();

public:
    engine::TestApp app;
    game::Game ctx;
};

} // namespace leveltest
