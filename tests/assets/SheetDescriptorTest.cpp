/*
 * Checks sheet descriptors, the numbered tables of named rectangles in a texture. fromText parses
 * a text into two tables, the frames in order and the number for each name, and both stay at the
 * same address for the life of the descriptor. requireSheet loads a .sheet file once into the
 * registry and hands out that descriptor until it is unloaded. Each variant of a sheet numbers its
 * own frames, so a number holds only for the descriptor it came from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets/SheetDescriptor.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/harness/TestApp.h"
#include "support/ResourceDirTest.h"

using namespace assets;

namespace {

// An unreadable file becomes an empty text, which the parser refuses, so the test stops at its
// ASSERT instead of using a null descriptor.
std::string fixture(const std::string& name) {
    const auto text = engine::files::readAll(std::string(SP_TEST_SOURCE_DIR) + "/tests/assets/fixtures/" + name,
                                             engine::files::Mode::Text);
    return text.value_or("");
}

class AssetsSheetFiles : public testsupport::ResourceDirTest {};

} // namespace

// Frame numbers start at 1 and vector indices at 0, so LC_highlight is number 2 and frames[1].
// That leaves 0 free for frameNumber to mean an unknown name.
TEST(AssetsSheetDescriptor, TablesFromText) {
    const auto d = SheetDescriptor::fromText("demo", "size 64 32\n1 Infinity 0 0 16 16\n2 LC_highlight 20 0 40 10\n");
    ASSERT_TRUE(d);
    const engine::SheetOptions& sheet = d->getSheet();
    EXPECT_EQ(sheet.sheetContentWidth, 64);
    EXPECT_EQ(sheet.sheetContentHeight, 32);
    ASSERT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frames[1].x, 20);
    EXPECT_EQ(sheet.frames[1].width, 40);
    EXPECT_EQ(d->getFrame().at("Infinity"), 1);
    EXPECT_EQ(d->getFrame().at("LC_highlight"), 2);
    EXPECT_EQ(d->getFrame().size(), 2u);
    EXPECT_EQ(&d->getSheet(), &sheet) << "the same table on every call";
    EXPECT_EQ(&d->getFrame(), &d->getFrame());
    EXPECT_EQ(d->frameNumber("infinity"), 0) << "lookup is case-sensitive";
    EXPECT_EQ(d->frameNumber("LC_highlight"), 2);
}

// Frame a covers 0 to 8 and b covers 4 to 12 on both axes, so they share a square of 4 x 4.
TEST(AssetsSheetDescriptor, MalformedTextIsRefusedWithALogLine) {
    engine::LogQuiet quiet;
    engine::LogCapture log;
    EXPECT_FALSE(SheetDescriptor::fromText("broken", "size 16 16\n1 a 0 0 8 8\n2 b 4 4 8 8\n"));
    EXPECT_TRUE(log.contains("broken")) << "the log names the descriptor";
    EXPECT_TRUE(log.contains("overlap"));
}

// The numbering on descriptors holding exactly the names the screens know,
// without the frames we add.
TEST(AssetsSheetDescriptor, NumberingOfTheListedLinkAndFoliageNames) {
    const auto links = SheetDescriptor::fromText("is_lm_links", fixture("is_lm_links.sheet"));
    ASSERT_TRUE(links);
    EXPECT_EQ(links->getFrame().size(), 33u);
    // Names sort character by character: bam_link_10 follows bam_link_1 directly, and bam_link_2
    // comes after all names that begin with bam_link_1, at number 9.
    EXPECT_EQ(links->frameNumber("bam_link_1"), 1);
    EXPECT_EQ(links->frameNumber("bam_link_10"), 2);
    EXPECT_EQ(links->frameNumber("bam_link_2"), 9);

    // The larger variant lacks ep1_tree_B and has four frames fewer in all, which moves
    // ep1_tree_drk_a from 16 to 14. A number looked up in one variant would pick a wrong frame in
    // the other.
    const auto base = SheetDescriptor::fromText("is_lm_ep1_foliage", fixture("is_lm_ep1_foliage.sheet"));
    const auto high = SheetDescriptor::fromText("is_lm_ep1_foliage@15x", fixture("is_lm_ep1_foliage@15x.sheet"));
    ASSERT_TRUE(base && high);
    EXPECT_EQ(base->getFrame().size(), 40u);
    EXPECT_EQ(high->getFrame().size(), 36u);
    EXPECT_EQ(base->frameNumber("ep1_tree_drk_a"), 16);
    EXPECT_EQ(high->frameNumber("ep1_tree_drk_a"), 14) << "each variant numbers its own frames";
    EXPECT_EQ(base->frameNumber("ep1_tree_B"), 14);
    EXPECT_EQ(high->frameNumber("ep1_tree_B"), 0);
}

// Deleting the file separates the two sources: while the module is registered the request still
// succeeds, and once it is unloaded the same request has to read the file and fails.
TEST_F(AssetsSheetFiles, LoadedOnceIntoTheRegistry) {
    engine::TestApp app(cfg_);
    write("is_lm_demo@15x.sheet", "size 32 32\n1 a 0 0 8 8\n");
    const auto first = requireSheet(modules_, "is_lm_demo@15x");
    ASSERT_TRUE(first);
    EXPECT_TRUE(modules_.isLoaded("is_lm_demo@15x"));
    std::filesystem::remove(dir_ / "is_lm_demo@15x.sheet");
    EXPECT_EQ(requireSheet(modules_, "is_lm_demo@15x"), first) << "stays loaded; the file is not read again";
    modules_.unrequire("is_lm_demo@15x");
    EXPECT_FALSE(requireSheet(modules_, "is_lm_demo@15x")) << "after unloading, the next request reads afresh";
}

// Frame a of is_lm_bad reaches 30 + 8 = 38 in a texture of 32. The path and the empty name are
// refused as names, before any question of what a file holds.
TEST_F(AssetsSheetFiles, FailedLoadsLogAndLeaveNoEntry) {
    engine::TestApp app(cfg_);
    write("is_lm_bad.sheet", "size 32 32\n1 a 30 30 8 8\n");
    write("plain.sheet", "size 32 32\n1 a 0 0 8 8\n");
    const struct {
        const char* name;
        const char* logged;
    } cases[] = {
        {"is_lm_missing", "not found"},
        {"is_lm_bad", "outside"},
        {"../res/plain", "name refused"},
        {"", "name refused"},
    };
    engine::LogQuiet quiet;
    for (const auto& c : cases) {
        // A new capture for each case keeps an earlier message from satisfying a later check.
        engine::LogCapture log;
        EXPECT_FALSE(requireSheet(modules_, c.name)) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
        EXPECT_FALSE(modules_.isLoaded(c.name)) << c.name;
    }
    // No unrequire is needed before this second try, because the failed load left nothing in the
    // registry.
    write("is_lm_bad.sheet", "size 32 32\n1 a 0 0 8 8\n");
    EXPECT_TRUE(requireSheet(modules_, "is_lm_bad")) << "a mended file loads on the next request";
}
