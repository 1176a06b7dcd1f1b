/*
 * Runs the level checker over made-up lines and over fixture files and compares the problems it
 * reports. `checkLevelText` takes the text and a source of art; FakeArt lets a test decide which
 * sheets, frames and files exist, while ResourceArt reads the shipped ones. The problems come back
 * with a line number, a warning flag and a text, and `checkLevelFiles` prints them and turns them
 * into an exit status.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "leveldata/ResourceArt.h"
#include "LevelTestSupport.h"

namespace {

using game::leveldata::CheckProblem;
using game::leveldata::checkLevelText;
using leveltest::line;
using leveltest::lines;

// Art that holds whatever the test puts in it.
struct FakeArt : game::leveldata::LevelArt {
    // Both maps go from a sheet or table name to the names it holds. A sheet exists as soon as its
    // key does, even with no frames in it.
    std::map<std::string, std::set<std::string>> frames, shapes;
    std::set<std::string> files;
    bool hasSheet(const std::string& m) override { return frames.count(m) != 0; }
    // `hasSheet` must come first: indexing the map with an unknown name would insert it, and the
    // sheet would then seem to exist for later calls.
    bool hasFrame(const std::string& m, const std::string& f) override { return hasSheet(m) && frames[m].count(f); }
    bool hasShape(const std::string& t, const std::string& a) override { return shapes[t].count(a) != 0; }
    bool hasFile(const std::string& f) override { return files.count(f) != 0; }
};

// Flattens problems to text such as "3 error: ...", so that a mismatch prints in readable form and
// one comparison covers line, severity, wording and order.
std::vector<std::string> texts(const std::vector<CheckProblem>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems)
        out.push_back(std::to_string(p.line) + (p.warning ? " warning: " : " error: ") + p.text);
    return out;
}

const std::string kUuidA = "0B9F4C21-77AA-4E05-B1D2";
const std::string kUuidB = "5C1E0A77-3B2D-4F10-8A3C";

TEST(LevelCheck, NamesEachProblemByLine) {
    FakeArt art;
    art.frames["is_lm_ep1_foliage"] = {"moon"};  // no high-resolution variant
    art.files = {"fog.jpg"};
    const auto moon = line({{"name", "moon"}, {"objType", "static"}, {"image", "moon.png"},
                            {"sheet", "is_lm_ep1_foliage"}, {"imageW", "1"}, {"imageH", "1"}, {"x", "1"}, {"y", "1"},
                            {"rotation", "0"}, {"layer", "2"}});
    const auto fog = line({{"name", "fog"}, {"objType", "overlays"}, {"image", "fog"}, {"imageW", "1"},
                           {"imageH", "1"}, {"x", "1"}, {"y", "1"}, {"rotation", "0"}, {"layer", "3"}});
    // The defaults make a valid record, so a test varies just the uuid and the target; "f" means
    // no target.
    const auto square = [](const std::string& uuid, const std::string& target = "f") {
        return line({{"name", "square"}, {"objType", "collision"}, {"x", "1"}, {"y", "1"}, {"rotation", "0"},
                     {"layer", "6"}, {"myW", "5"}, {"myH", "5"}, {"uuid", uuid}, {"targetA", target}});
    };
    const auto link = line({{"name", "ChainNORivit"}, {"objType", "link"}, {"x", "1"}, {"y", "1"}, {"layer", "6"},
                            {"targetA", kUuidA}});
    // Points are separated by "~" and coordinates by a comma. "x,3" is no number pair, so one
    // point is left where a path needs two.
    const auto mover = line({{"name", "mover"}, {"objType", "mover"}, {"isInterActive", "1,2~x,3"}, {"x", "1"},
                             {"y", "1"}, {"rotation", "0"}, {"layer", "6"}});
    const auto problems = checkLevelText(
        lines({leveltest::camera(), moon, fog, square(kUuidA), square(kUuidA), square("0b9f4c21-77aa-4e05-b1d2"),
               square(kUuidB, "AAAAAAAA-AAAA-4AAA-AAAA"), link, mover, leveltest::camera("cam_2"),
               leveltest::cut(square("f"), 20)}),
        art);
    const std::vector<std::string> expected{
        "2 error: no image sheet \"is_lm_ep1_foliage@15x\"",
        "3 error: overlay picture fog@15x.jpg not found",
        "5 error: uuid 0B9F4C21-77AA-4E05-B1D2 repeats line 4",
        "6 error: malformed uuid \"0b9f4c21-77aa-4e05-b1d2\"",
        "7 error: targetA AAAAAAAA-AAAA-4AAA-AAAA names no record",
        "8 error: the link's ends are no usable numbers",
        "8 error: no image sheet \"f\"",
        "8 warning: the link is held at end A only",
        "9 error: the mover's path has fewer than 2 points",
        "10 warning: a second camera record: CAM is the last one",
        "11 warning: short line: 74 values of 94",
    };
    EXPECT_EQ(texts(problems), expected);
}

TEST(LevelCheck, NamesWhatTheBuildersRefuse) {
    FakeArt art;
    art.frames["is_lm_creatures"] = {"red_box_1"};
    art.frames["is_lm_creatures@15x"] = {"red_box_1"};
    const auto placed = [](leveltest::Fields fields) {
        leveltest::FieldList f{{"x", "1"}, {"y", "1"}, {"rotation", "0"}, {"layer", "6"}};
        for (const auto& [k, v] : fields) f.emplace_back(k, v);
        return leveltest::lineOf(f);
    };
    // Each record breaks one rule: a radius of 0, a width of -4, or two end points that are both
    // at 3,3 and so give a length of 0.
    const auto problems = checkLevelText(
        lines({leveltest::camera(),
               placed({{"name", "nobody"}, {"objType", "spawn"}, {"image", "red_box_1.png"},
                       {"sheet", "is_lm_creatures"}}),
               placed({{"name", "no_gear"}, {"objType", "gears"}}),
               placed({{"name", "circle"}, {"objType", "collision"}, {"temp2", "0"}}),
               placed({{"name", "square"}, {"objType", "collision"}, {"myW", "-4"}, {"myH", "4"}}),
               placed({{"name", "line"}, {"objType", "collision"}, {"g_ApointX", "3"}, {"g_ApointY", "3"},
                       {"g_BpointX", "3"}, {"g_BpointY", "3"}})}),
        art);
    const std::vector<std::string> expected{
        "2 error: no spawn row named \"nobody\"",
        "3 error: no gear row named \"no_gear\"",
        "4 error: temp2 gives the circle no radius",
        "5 error: the box has no size",
        "6 error: the line has length 0",
    };
    EXPECT_EQ(texts(problems), expected);
}

TEST(LevelCheck, AFileWithoutACamera) {
    FakeArt art;
    const auto problems = checkLevelText("", art);
    ASSERT_EQ(problems.size(), 1u);
    // A problem that concerns the whole file is printed without a line number; one with a line
    // reads "x.lvl:3:".
    EXPECT_EQ(game::leveldata::formatProblem("x.lvl", problems[0]), "x.lvl: error: no camera record");
    EXPECT_EQ(game::leveldata::formatProblem("x.lvl", {3, true, "why"}), "x.lvl:3: warning: why");
}

TEST(LevelCheck, TheShippedArtHoldsWhatTheLegalFixturesName) {
    game::leveldata::ResourceArt art(SP_DEFAULT_RES_DIR);
    for (const char* name : {"ep_1_lvl_2", "ep_1_lvl_3", "ep_1_lvl_4"}) {
        // Warnings are allowed in these fixtures; an error fails the test and is printed with its
        // line.
        for (const auto& p : checkLevelText(leveltest::fixtureText(name), art))
            EXPECT_TRUE(p.warning) << name << ": " << p.line << " " << p.text;
    }
}

TEST(LevelCheck, TheDamagedFixtureHasEachBadLineNamed) {
    game::leveldata::ResourceArt art(SP_DEFAULT_RES_DIR);
    std::set<int> errors, warnings;
    // Sets keep a line once however many problems it has. A line can be in both, as 27 is.
    for (const auto& p : checkLevelText(leveltest::fixtureText("ep_3_lvl_28"), art))
        (p.warning ? warnings : errors).insert(p.line);
    EXPECT_EQ(errors, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20, 21, 23, 24, 25, 27, 28}));
    EXPECT_EQ(warnings, (std::set<int>{15, 17, 26, 27}));
}

TEST(LevelCheck, ExitStatus) {
    game::leveldata::ResourceArt art(SP_DEFAULT_RES_DIR);
    // Returns the exit status and, where `out` is given, what was printed. A null `out` discards
    // the text.
    const auto run = [&](const std::vector<std::string>& names, std::string* out = nullptr) {
        std::vector<std::string> files;
        for (const auto& n : names) files.push_back(leveltest::fixtureDir() + "/" + n + ".lvl");
        std::ostringstream text;
        const int status = game::leveldata::checkLevelFiles(files, art, text);
        if (out) *out = text.str();
        return status;
    };
    // Status 0 means no errors, 1 that a level has an error, and 2 that a file could not be read.
    EXPECT_EQ(run({"ep_1_lvl_2", "ep_1_lvl_4"}), 0);
    std::string out;
    EXPECT_EQ(run({"ep_1_lvl_2", "ep_3_lvl_30"}, &out), 1);
    // The whole output is compared, so this also shows that ep_1_lvl_2 prints nothing.
    EXPECT_EQ(out, leveltest::fixtureDir() + "/ep_3_lvl_30.lvl: error: no camera record\n");
    EXPECT_EQ(run({"ep_1_lvl_2", "no_such_level"}, &out), 2);
    EXPECT_NE(out.find("no_such_level.lvl: error: cannot be read"), std::string::npos);
}

} // namespace
