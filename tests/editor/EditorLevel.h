#pragma once
// An editor level as the game opens one: the real level reader, runtime and
// writer, the editor registered, LoadEditor on, and the level started through
// the screen switch's "nextlevel". Fixture levels are copied into the levels
// directory under their own names.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/LevelFiles.h"
#include "editor/Register.h"
#include "editor/buttonScroller.h"
#include "editor/edit.h"
#include "editor/loadEditor.h"
#include "level/LevelRunner.h"
#include "support/BackKey.h"
#include "leveldata/EditAdorners.h"

namespace edtest {

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string fixtureText(const std::string& name) {
    return readText(std::string(SP_TEST_SOURCE_DIR) + "/tests/leveldata/fixtures/" + name + ".lvl");
}

class EditorLevel : public ::testing::Test, public leveltest::LevelRunner {
public:
    EditorLevel() {
        game::registerEditor(game::screenServices());
        g().switches.useEditor = true;
        g().STR_.assign(10, "text");  // the back key waits for the string table
    }

    // The level opened in the editor, its file read and the reader's late
    // kinds placed.
    bool open(const std::string& name) {
        g().switches.LoadEditor = true;
        if (!startThroughSwitch(name)) return false;
        app.advanceMs(300);
        return static_cast<bool>(chrome()->getDisplay());
    }
    void copyFixture(const std::string& name) { writeLevel(name, fixtureText(name)); }
    std::string file(const std::string& name) { return readText(levelsDir() + "/" + name + ".lvl"); }

    std::shared_ptr<game::editor::edit> ed() { return game::require<game::editor::edit>(); }
    std::shared_ptr<game::editor::loadEditor> chrome() { return game::require<game::editor::loadEditor>(); }
    std::string line(const std::string& name) {
        auto* t = chrome()->line(name);
        return t ? t->text() : "<none>";
    }
    // A tap event straight to the dispatcher, as the control's listener gets it.
    void tapCb(const std::string& id) {
        engine::DisplayObject* c = ed()->controls().find(id);
        if (!c) c = app.find(id);
        ASSERT_NE(c, nullptr) << id;
        engine::Event e;
        e.name = "tap";
        e.target = c->ref();
        ed()->tapCb(e);
    }
    // The back key, as the shell's key listener gets it.
    void backKey() {
        testsupport::pressBackKey();
        app.advanceFrames(1);
    }
    // The first editor object of the physics layer.
    engine::Group* firstObject() {
        if (!g().ground_dis) return nullptr;
        for (const auto& child : g().ground_dis->children())
            if (child->findData<game::leveldata::EditorObject>()) return dynamic_cast<engine::Group*>(child.get());
        return nullptr;
    }
    // A shown row of the button list, tapped through hit-testing at its
    // image, and its 100 ms flash waited out.
    bool tapRow(const std::string& rowName) {
        auto& list = game::require<game::editor::buttonScroller>()->list();
        for (int n = 1; n <= static_cast<int>(list.rows().size()); ++n) {
            if (list.rows()[static_cast<std::size_t>(n - 1)].name != rowName) continue;
            const engine::Bounds b = list.rowItems(n)[0]->contentBounds();
            tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            app.advanceMs(200);
            return true;
        }
        return false;
    }
};

} // namespace edtest
