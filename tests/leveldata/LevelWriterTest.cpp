// The level writer: every legal fixture read in the editor and written gives
// the same bytes the second time; what a line holds; what is never written;
// refusals that leave the old file whole.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/display/Display.h"
#include "engine/files/Files.h"
#include "leveldata/LevelObject.h"
#include "leveldata/editSave.h"
#include "LevelTestSupport.h"

namespace {

using game::leveldata::LevelObject;
using game::leveldata::LevelValue;
using game::leveldata::LevelWriter;
using leveltest::line;
using leveltest::lines;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line ends with a line break";
    return out;
}

std::vector<std::string> values(const std::string& l) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t bar; (bar = l.find('|', start)) != std::string::npos; start = bar + 1)
        out.push_back(l.substr(start, bar - start));
    out.push_back(l.substr(start));
    return out;
}

class Writer : public ::testing::Test {
protected:
    // Reads the text in editor mode (in a fresh game), lets the deferred
    // objects land and writes it; the written text.
    static std::string resave(const std::string& text) {
        leveltest::LevelFixture level;
        level.writeLevel("ep_1_lvl_9", text);
        level.loadFile("ep_1_lvl_9", true);
        level.app.advanceFrames(2);
        EXPECT_TRUE(game::require<LevelWriter>()->editSave(level.g().level_display.get(), "ep_1_lvl_9"));
        return engine::files::readAll(level.levelsDir() + "/ep_1_lvl_9.lvl").value_or("<unread>");
    }
};

TEST_F(Writer, EveryLegalFixtureRoundTrips) {
    for (const char* name : {"ep_1_lvl_2", "ep_1_lvl_3", "ep_1_lvl_4"}) {
        SCOPED_TRACE(name);
        const std::string first = resave(leveltest::fixtureText(name));
        EXPECT_EQ(resave(first), first);
        const std::vector<std::string> written = splitLines(first);
        const std::vector<std::string> read = splitLines(leveltest::fixtureText(name));
        EXPECT_EQ(written.size(), read.size());
        // Every object keeps its uuid, whatever its kind.
        std::set<std::string> uuids;
        for (const std::string& l : written) uuids.insert(values(l)[49]);
        for (const std::string& l : read)
            if (values(l).size() > 49 && values(l)[49] != "f") {
                EXPECT_TRUE(uuids.count(values(l)[49])) << l;
            }
        for (const std::string& l : written) {
            const auto v = values(l);
            ASSERT_EQ(v.size(), 94u) << l;
            EXPECT_EQ(v[26], "f");     // slot 27
            EXPECT_EQ(v[35], "true");  // slot 36
            EXPECT_EQ(v[11], v[38]);   // slot 12 repeats myShape
        }
    }
}

TEST_F(Writer, KeepsWhatTheEditorCannotRebuild) {
    const std::string mover = line({{"name", "mover"}, {"objType", "mover"}, {"isInterActive", "300,100~420,100.5~"},
                                    {"x", "300"}, {"y", "100"}, {"rotation", "0"}, {"layer", "6"},
                                    {"uuid", "A000000D-0000-4000-8000"}});
    const std::string unknown = line({{"name", "thing"}, {"objType", "gadget"}, {"x", "1"}, {"layer", "6"},
                                      {"data", "kept"}, {"uuid", "f"}});
    const std::string camera = leveltest::camera();
    const std::string crlf = line({{"name", "tree_top"}, {"objType", "static"}, {"image", "tree_top.png"},
                                   {"sheet", "is_lm_ep1_foliage"}, {"imageW", "256"}, {"imageH", "97.5"},
                                   {"x", "120"}, {"y", "60"}, {"rotation", "0"}, {"layer", "5"}, {"uuid", "f"},
                                   {"data", "s_objects_ep1"}}) + "\r";
    const auto written = splitLines(resave(lines({mover, unknown, camera, crlf})));
    ASSERT_EQ(written.size(), 4u);
    std::map<std::string, std::vector<std::string>> byName;
    for (const std::string& l : written) byName[values(l)[0]] = values(l);
    EXPECT_EQ(byName["mover"][3], "300,100~420,100.5");
    EXPECT_EQ(byName["thing"][6], "kept");
    EXPECT_EQ(byName["thing"][49], "f");         // placeholders go back as read
    EXPECT_EQ(byName["cam_1"][24], "45");        // field 25
    EXPECT_EQ(byName["tree_top"][6], "s_objects_ep1");  // field 7
    EXPECT_EQ(byName["tree_top"][49], "f");      // layer 5 keeps "f"
    EXPECT_EQ(byName["tree_top"].back(), "f");   // the CR is gone
    EXPECT_EQ(byName["mover"][49].size(), 23u);
}

TEST_F(Writer, ALayer6RecordWithoutUuidGetsOne) {
    const auto written = splitLines(resave(lines({line({{"name", "square"}, {"objType", "collision"}, {"x", "10"},
                                                         {"y", "10"}, {"rotation", "0"}, {"myW", "20"}, {"myH", "20"},
                                                         {"layer", "6"}, {"uuid", "f"}})})));
    ASSERT_EQ(written.size(), 1u);
    const auto v = values(written[0]);
    EXPECT_EQ(v[49].size(), 23u);
    EXPECT_EQ(v[12], "1");  // the square's density default, kept
    EXPECT_EQ(v[14], "0");
}

TEST_F(Writer, WhatItWritesAndWhatItPassesOver) {
    leveltest::LevelFixture level;
    game::level::makeLevelLayers(true);
    auto& g = level.g();
    auto saved = engine::display::newGroup(g.ground_dis);
    saved->name = "box";
    LevelObject& f = saved->data<LevelObject>();
    f.isSaved = LevelValue::flag(true);
    f.iHasPhysics = LevelValue::flag(false);
    f.density = LevelValue::number(0);
    f.physicType = LevelValue::text("f");
    auto nested = engine::display::newGroup(saved);
    nested->data<LevelObject>().isSaved = LevelValue::flag(true);
    auto unsaved = engine::display::newGroup(g.ground_dis);
    (void)unsaved;
    auto writer = game::require<LevelWriter>();
    std::string why;
    auto text = writer->saveChildren(*g.ground_dis, why);
    ASSERT_TRUE(text);
    const auto written = splitLines(*text);
    ASSERT_EQ(written.size(), 1u);
    const auto v = values(written[0]);
    EXPECT_EQ(v[9], "f");   // a flag holding false
    EXPECT_EQ(v[12], "0");  // a number 0
    EXPECT_EQ(v[40], "f");  // the text "f"
    EXPECT_EQ(v[15], "0");  // x
}

TEST_F(Writer, RefusalsLeaveTheOldFile) {
    leveltest::LevelFixture level;
    const std::string old = leveltest::fixtureText("ep_1_lvl_2");
    level.writeLevel("ep_1_lvl_5", old);
    level.loadFile("ep_1_lvl_5", true);
    level.app.advanceFrames(1);
    auto writer = game::require<LevelWriter>();
    auto* root = level.g().level_display.get();
    const auto file = [&] { return engine::files::readAll(level.levelsDir() + "/ep_1_lvl_5.lvl"); };
    for (const char* bad : {"ep_0_lvl_5", "ep_1_lvl_100", "ep_1_lvl_05", "../ep_1_lvl_5", "ep_1_lvl_5.lvl", ""})
        EXPECT_FALSE(writer->editSave(root, bad)) << bad;
    EXPECT_FALSE(writer->editSave(nullptr, "ep_1_lvl_5"));
    writer->write = [](const std::string&, std::string_view) { return false; };
    EXPECT_FALSE(writer->editSave(root, "ep_1_lvl_5"));
    EXPECT_EQ(file(), old);
    writer->write = engine::files::writeAll;
    auto* square = leveltest::named(*level.g().ground_dis, "red_box_1");
    ASSERT_NE(square, nullptr);
    square->data<LevelObject>().myMode = LevelValue::text("a|b");
    EXPECT_FALSE(writer->editSave(root, "ep_1_lvl_5"));
    EXPECT_EQ(file(), old);
}

TEST_F(Writer, EmptyLayersGiveAnEmptyFile) {
    leveltest::LevelFixture level;
    game::level::makeLevelLayers(true);
    EXPECT_TRUE(game::require<LevelWriter>()->editSave(level.g().level_display.get(), "ep_2_lvl_7"));
    EXPECT_EQ(engine::files::readAll(level.levelsDir() + "/ep_2_lvl_7.lvl"), std::string());
}

} // namespace
