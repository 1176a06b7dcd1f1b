// A level made from nothing in the editor and played, by the real game binary
// headless, as scripts/headless/editor-new-level-shots.sh runs it: created
// from the Levels list, four objects placed from the palette, saved, played
// with Play to its complete panel; then the saved file, under a shipped name
// in a developer build's levels directory, played from its episode's grid.
// The outcomes are read from the level file, the state files and the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/TextLines.h"
#include "leveldata/LevelFormat.h"
#include "support/RunFiles.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readText;

using game::leveldata::Field;

const fs::path kScripts = fs::path(SP_TEST_SOURCE_DIR) / "scripts" / "headless" / "editor-new-level";

struct GameRun {
    fs::path dir;
    std::string log, trace;

    // The game with these options and the script NAME.txt, copied into dir.
    GameRun(const fs::path& where, const std::string& name, const std::string& options) : dir(where) {
        fs::create_directories(dir / "levels");
        fs::copy_file(kScripts / (name + ".txt"), dir / (name + ".txt"));
        const std::string command = std::string("'") + SP_GAME_BINARY + "' --headless --window 480x320 --seed 1 " +
                                    options + " --levels-dir '" + (dir / "levels").string() + "' --documents '" +
                                    (dir / "docs").string() + "' --trace '" + (dir / "trace.txt").string() +
                                    "' --script '" + (dir / (name + ".txt")).string() + "' > '" +
                                    (dir / "log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        log = readText(dir / "log.txt");
        trace = readText(dir / "trace.txt");
        EXPECT_EQ(status, 0) << log;
    }
    std::string state(const std::string& file, const std::string& key) const {
        return testsupport::stateValue(readText(dir / file), key);
    }
    int traced(const std::string& text) const {
        int n = 0;
        for (auto at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1)) ++n;
        return n;
    }
};

// The records of a level file by name, each its values.
std::map<std::string, std::vector<std::string>> records(const std::string& text) {
    std::map<std::string, std::vector<std::string>> out;
    for (const engine::text::Line& l : engine::text::lines(text)) {
        std::vector<std::string> values;
        for (std::string_view v : engine::text::split(l.text, "|")) values.emplace_back(v);
        if (!values.empty()) out[values.front()] = std::move(values);
    }
    return out;
}

std::string value(const std::vector<std::string>& record, Field f) {
    const auto n = static_cast<std::size_t>(f);
    return n < record.size() ? record[n] : "<none>";
}

TEST(EditorNewLevel, MadeInTheEditorItPlaysToItsCompletePanelFromPlayAndFromItsGrid) {
    testsupport::TempDir tmp;
    const fs::path root = tmp.path();
    const GameRun editor(root / "editor", "create", "--editor ep_1_lvl_31");
    EXPECT_NE(editor.log.find("Created file"), std::string::npos) << editor.log;

    const std::string level = readText(root / "editor" / "levels" / "ep_1_lvl_31.lvl");
    const auto saved = records(level);
    ASSERT_EQ(saved.size(), 4u) << level;
    for (const char* name : {"cam_1", "horizontalKill", "simple_1", "spiritCatcher"})
        ASSERT_TRUE(saved.count(name)) << name << " in\n" << level;
    const auto& cam = saved.at("cam_1");
    EXPECT_EQ(value(cam, Field::s_spawndeath), "1") << "two taps on Death Count";
    EXPECT_EQ(value(cam, Field::layer), "6") << "the edit layer, as for every placed object";
    EXPECT_EQ(value(cam, Field::x), "240") << "where the palette puts it";
    EXPECT_EQ(value(saved.at("horizontalKill"), Field::y), "260") << "dragged by its move box";
    EXPECT_EQ(value(saved.at("simple_1"), Field::myMode), "onDead") << "set in the behaviour pop-up";
    EXPECT_EQ(value(saved.at("spiritCatcher"), Field::x), "400");

    EXPECT_EQ(editor.traced("level new ep_1_lvl_31"), 2) << "the editor's level, then Play's run\n" << editor.trace;
    EXPECT_EQ(editor.state("15-play.txt", "levelRunning"), "1");
    EXPECT_EQ(editor.state("15-play.txt", "s_spawndeath"), "1");
    EXPECT_EQ(editor.state("16-complete.txt", "spiritCount"), "1");
    EXPECT_EQ(editor.state("16-complete.txt", "levelWon"), "1");
    EXPECT_EQ(editor.state("16-complete.txt", "GUI_MODE"), "wonlevel");

    // The grid leg: the saved file under a shipped name, read first from the
    // developer build's levels directory.
    fs::create_directories(root / "grid" / "levels");
    fs::copy_file(root / "editor" / "levels" / "ep_1_lvl_31.lvl", root / "grid" / "levels" / "ep_1_lvl_2.lvl");
    const GameRun grid(root / "grid", "grid", "--dev --unlock");
    EXPECT_EQ(grid.traced("level new ep_1_lvl_2"), 1) << grid.trace;
    EXPECT_EQ(grid.state("23-play.txt", "levelRunning"), "1");
    EXPECT_EQ(grid.state("24-complete.txt", "levelWon"), "1");
    EXPECT_EQ(grid.state("24-complete.txt", "GUI_MODE"), "wonlevel");
}

} // namespace
