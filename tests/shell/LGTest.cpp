/*
 * Tests the LG module's sheet cache, name helpers, slides and list of registered listeners in a
 * fresh game. The fixture writes one small sheet in two resolutions into the game's own resources,
 * and the cache test tells from the texture's width which of them was loaded. The slide test steps
 * the app frame by frame and compares positions and completion counts with worked-out values.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "assets/SheetFormat.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/detail/Texture.h"
#include "engine/harness/TestApp.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "support/FreshGame.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A two-frame sheet "fix" in base and "@15x", written into dir.
void writeFixtureSheets(const fs::path& dir) {
    // The @15x variant doubles every size, so its texture is 16 wide where the base one is 8.
    for (const auto& [suffix, scale] : {std::pair<std::string, int>{"", 1}, {"@15x", 2}}) {
        assets::SheetData sheet;
        sheet.width = 8 * scale;
        sheet.height = 4 * scale;
        sheet.frames = {{"a", 0, 0, 4 * scale, 4 * scale}, {"b", 4 * scale, 0, 4 * scale, 4 * scale}};
        std::ofstream(dir / ("fix" + suffix + ".sheet")) << assets::formatSheet(sheet);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, sheet.width, sheet.height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        IMG_SavePNG(s, (dir / ("fix" + suffix + ".png")).string().c_str());
        SDL_FreeSurface(s);
    }
}

struct LGTest : ::testing::Test, testsupport::FreshGameOnOwnFiles {
    LGTest() { writeFixtureSheets(resDir()); }
    // Base classes are built before members, so the fresh game exists when the module is loaded.
    // The sheets are written only afterwards, in the constructor's body.
    std::shared_ptr<game::LG> lg = game::require<game::LG>();
};

} // namespace

TEST_F(LGTest, CacheIsKeyedByBaseNameAndStickyAcrossVariants) {
    const struct {
        const char* scale;
        bool firstForceBase, secondForceBase;
        int textureWidth;  // of the variant both requests get
    } cases[] = {
        {"@15x", true, false, 8},   // first loaded base: base answers the later request too
        {"@15x", false, true, 16},  // first loaded high-resolution: so does the forced one
        {"", false, false, 8},
        {"@15x", false, false, 16},
    };
    for (const auto& c : cases) {
        game::globals().dis_scale = c.scale;
        auto first = lg->getImageSheet("fix", false, c.firstForceBase);
        auto second = lg->getImageSheet("fix", false, c.secondForceBase);
        ASSERT_TRUE(first);
        EXPECT_EQ(first, second);
        EXPECT_EQ(first->obj->texture()->width(), c.textureWidth) << c.scale << c.firstForceBase;
        EXPECT_EQ(first->frame("b"), 2);
        EXPECT_EQ(first->frames, &first->descriptor->getFrame()) << "the descriptor's own table";
        lg->cleanimageSheets();
        EXPECT_FALSE(first->obj) << "a held entry no longer holds the texture";
        EXPECT_EQ(first->name, "");
        // first is still held here, so its address cannot be reused and a different pointer does
        // mean a new entry.
        EXPECT_NE(lg->getImageSheet("fix"), first) << "a new entry after cleaning";
        // The line above has loaded the sheet again. Left in the cache, it would answer the next
        // case whatever variant that one asks for.
        lg->cleanimageSheets();
    }
    LogQuiet quiet;
    LogCapture log;
    EXPECT_EQ(lg->getImageSheet("missing"), nullptr);
    EXPECT_EQ(lg->cachedSheets(), 0u) << "a failed load caches nothing";
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(LGTest, CleanPngAndUnrequire) {
    // One ending of exactly ".png" is cut, in lower case only: "a.png.png" keeps its first one,
    // and ".png" alone leaves an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"tree.png", "tree"}, {"tree.PNG", "tree.PNG"}, {"tree", "tree"}, {"a.png.png", "a.png"}, {".png", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(game::LG::cleanPng(in), out) << in;
    EXPECT_TRUE(lg->unrequire("neverLoaded"));
    auto g = display::newGroup();
    game::globals().mainMenu_dis = g;
    // Given the name of a display global, unrequire clears that global; a name it does not know
    // still returns true.
    EXPECT_TRUE(lg->unrequire("mainMenu_dis"));
    EXPECT_FALSE(game::globals().mainMenu_dis);
}

TEST_F(LGTest, TranslateSlidesInEqualStepsAndCompletesOnce) {
    auto g = display::newGroup();
    // 200 in 600 ms is taken as 20 steps of 10, one a frame. The callback counts instead of
    // setting a flag, so a second completion would show as 2.
    g->tween = lg->_translate(g, 200, std::nullopt, 600, [&] { g->props.set("done", g->props.number("done") + 1); });
    EXPECT_TRUE(g->tween && g->_tw);
    std::vector<double> xs;
    for (int k = 0; k < 22; ++k) {
        app.advanceFrames(1);
        xs.push_back(g->x);
    }
    EXPECT_EQ(xs[0], 10);
    EXPECT_EQ(xs[18], 190);
    EXPECT_EQ(xs[19], 200) << "20 steps on 20 frames";
    EXPECT_EQ(xs[21], 200);
    EXPECT_EQ(g->y, 0) << "y given absent stays";
    EXPECT_EQ(g->props.number("done"), 1);
    EXPECT_FALSE(g->tween || g->_tw);

    // Two slides add up; only the first to finish completes.
    int completions = 0;
    lg->_translate(g, 260, std::nullopt, 600, [&] { ++completions; });
    app.advanceFrames(5);
    lg->_translate(g, 200, std::nullopt, 600, [&] { ++completions; });
    app.advanceFrames(30);
    EXPECT_EQ(completions, 1);
    // The first slide moves 60 / 20 = 3 a step and stands at 215 after five. The second covers -15
    // in 20 steps of -0.75. The first still has 15 steps to go, so x ends at 215 + 45 - 15 = 245,
    // on neither target.
    EXPECT_NEAR(g->x, 215 + 15 * 3 - 20 * 0.75, 1e-9) << "both slides' steps add up";
    EXPECT_FALSE(lg->_translate(ObjRef<>(), 1, 1, 600));

    // A removed object stops moving and never completes.
    auto r = display::newRect(0, 0, 1, 1);
    bool completed = false;
    lg->_translate(r, 100, 100, 600, [&] { completed = true; });
    app.advanceFrames(3);
    r->removeSelf();
    app.advanceFrames(30);
    EXPECT_FALSE(completed);
}

TEST_F(LGTest, DumpAllEventListObjectsRemovesWhatItCanAndEmpties) {
    int calls = 0;
    auto fn = makeListener([&](Event&) {
        ++calls;
        return false;
    });
    auto kept = display::newRect(0, 0, 1, 1);
    auto gone = display::newRect(0, 0, 1, 1);
    kept->addEventListener("tap", fn);
    gone->addEventListener("tap", fn);
    lg->addEventListObject(kept, "tap", Listener{fn, {}});
    lg->addEventListObject(kept, "tap", Listener{fn, {}});  // duplicates are kept
    lg->addEventListObject(gone, "tap", Listener{fn, {}});
    lg->addEventListObject(kept, "touch", Listener{});      // no listener: skipped
    gone->removeSelf();
    // The list keeps the duplicate, the entry without a listener and the entry of the removed
    // object, so the dump has to cope with a listener already taken off and an object already
    // gone.
    EXPECT_EQ(lg->eventListObjects(), 4u);
    lg->dumpAllEventListObjects();
    EXPECT_EQ(lg->eventListObjects(), 0u);
    EXPECT_FALSE(kept->hasEventListener("tap"));
    EXPECT_TRUE(kept) << "objects stay in place";
}
