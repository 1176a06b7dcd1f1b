// The editor's sprite-sheet grabber: the sprite-sheet data form (names with
// ".png", texture rects, trimming), descriptor-only sheets where "x.png" means
// frame "x", and the stretched chain pictures 17 to 30.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/SpriteGrabber.h"
#include "engine/display/SpriteSheetData.h"
#include "engine/display/detail/Texture.h"
#include "engine/harness/TestApp.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

sprites::FrameData frame(std::string name, sprites::Rect t, sprites::Rect c, int sw, int sh) {
    return {std::move(name), t, c, sw, sh, c.width < sw || c.height < sh};
}

// A 32 x 16 texture: "full.png" fills the left half; "trim.png" is an 8 x 8
// picture at (16, 0), cut from a 16 x 16 source at (4, 2).
sprites::SheetData twoFrames() {
    return {{frame("full.png", {0, 0, 16, 16}, {0, 0, 16, 16}, 16, 16),
             frame("trim.png", {16, 0, 8, 8}, {4, 2, 8, 8}, 16, 16)}};
}

void writeTexture(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

class GrabberOnFiles : public ::testing::Test {
protected:
    GrabberOnFiles() : app({.windowWidth = 480, .windowHeight = 320, .resourceDir = dir.path()}) {}
    void writeSheet(const std::string& name, const std::string& text, int w = 32, int h = 16) {
        std::ofstream(dir / (name + ".sprites"), std::ios::binary) << text;
        writeTexture(dir / (name + ".png"), w, h);
    }
    LogQuiet quiet;
    testsupport::TempDir dir;
    TestApp app;
};

// A descriptor-only link sheet: chain pictures 1 to 16 (each 12 wide and as
// high as its chain) and "rivit", looked up as the game's descriptors are.
GrabSource linkSource() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    auto tex = graphics::textureFromSurface(s);
    SDL_FreeSurface(s);
    SheetOptions opts;
    GrabSource source;
    for (int n = 1; n <= 16; ++n) {
        opts.frames.push_back({(n - 1) * 14, 0, 12, 13 + 16 * (n - 1)});
        source.frames.emplace("chain_link_" + std::to_string(n), n);
    }
    opts.frames.push_back({230, 0, 18, 18});
    source.frames.emplace("rivit", 17);
    source.sheet = graphics::newImageSheet(tex, std::move(opts));
    return source;
}

} // namespace

TEST(SpriteSheetData, FormatAndParseRoundTrip) {
    const sprites::SheetData data = twoFrames();
    ASSERT_EQ(sprites::validate(data), "");
    const std::string text = sprites::format(data);
    EXPECT_EQ(text, "sprite full.png 0 0 16 16 0 0 16 16 16 16 0\nsprite trim.png 16 0 8 8 4 2 8 8 16 16 1\n");
    const auto back = sprites::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(sprites::format(*back), text);
}

TEST(SpriteSheetData, RefusesUnsoundLines) {
    const struct {
        const char* why;
        const char* text;
    } cases[] = {
        {"no .png", "sprite full 0 0 16 16 0 0 16 16 16 16 0\n"},
        {"a path", "sprite ../x.png 0 0 16 16 0 0 16 16 16 16 0\n"},
        {"empty rect", "sprite a.png 0 0 0 16 0 0 0 16 16 16 1\n"},
        {"colour rect of another size", "sprite a.png 0 0 16 16 0 0 8 8 16 16 1\n"},
        {"colour rect outside the source", "sprite a.png 0 0 8 8 10 0 8 8 16 16 1\n"},
        {"trimmed flag wrong", "sprite a.png 0 0 8 8 0 0 8 8 16 16 0\n"},
        {"untrimmed flagged", "sprite a.png 0 0 16 16 0 0 16 16 16 16 1\n"},
        {"names folded, not by code", "sprite b.png 0 0 4 4 0 0 4 4 4 4 0\nsprite C.png 4 0 4 4 0 0 4 4 4 4 0\n"},
        {"repeated name", "sprite a.png 0 0 4 4 0 0 4 4 4 4 0\nsprite a.png 4 0 4 4 0 0 4 4 4 4 0\n"},
        {"missing number", "sprite a.png 0 0 4 4 0 0 4 4 4 4\n"},
        {"not a number", "sprite a.png 0 0 4 x 0 0 4 4 4 4 0\n"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(sprites::parse(c.text, &why)) << c.why;
        EXPECT_EQ(why.rfind("line ", 0), 0u) << c.why << ": " << why;
    }
    // Capitals come before small letters in the plain character order.
    EXPECT_TRUE(sprites::parse("sprite C.png 0 0 4 4 0 0 4 4 4 4 0\nsprite b.png 4 0 4 4 0 0 4 4 4 4 0\n"));
}

TEST_F(GrabberOnFiles, FramesComeAtTheirUntrimmedSizeAndUnknownOnesAreNull) {
    writeSheet("editorTest", sprites::format(twoFrames()));
    const auto sheet = SpriteGrabber().grabSheet("editorTest");
    ASSERT_TRUE(sheet);
    Group& parent = *display::newGroup();
    const struct {
        const char* frame;
        bool found;
        double w, h;
    } cases[] = {{"full.png", true, 16, 16}, {"trim.png", true, 16, 16}, {"full", false, 0, 0},
                 {"none.png", false, 0, 0},  {"FULL.png", false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(sheet->has(c.frame), c.found);
        auto img = sheet->grab(c.frame, &parent);
        ASSERT_EQ(static_cast<bool>(img), c.found);
        if (!img) continue;
        EXPECT_EQ(img->parent(), &parent);
        EXPECT_DOUBLE_EQ(img->width(), c.w);
        EXPECT_DOUBLE_EQ(img->height(), c.h);
        img->xScale = 2;  // scalable and removable like any image
        img->removeSelf();
    }
    EXPECT_EQ(parent.numChildren(), 0);
}

TEST_F(GrabberOnFiles, TheTrimmedPictureSitsWhereItWasCut) {
    writeSheet("editorTest", sprites::format(twoFrames()));
    const auto sheet = SpriteGrabber().grabSheet("editorTest");
    ASSERT_TRUE(sheet);
    auto img = sheet->grab("trim.png");
    img->x = 100;
    img->y = 100;
    img->xScale = img->yScale = 4;  // a 64 x 64 box from (68, 68); the picture 32 x 32 from (84, 76)
    const auto at = [&](int px, int py) { return app.pixel(px, py) & 0xffffff; };
    EXPECT_NE(at(90, 85), 0u) << "inside the picture";
    EXPECT_EQ(at(72, 72), 0u) << "in the trimmed border";
    EXPECT_EQ(at(124, 85), 0u) << "right of the picture";
}

TEST_F(GrabberOnFiles, UnreadableSheetsGiveNothing) {
    writeSheet("broken", "sprite a.png 0 0 4 4 0 0 4 4 4 4 7\n");
    writeSheet("outside", "sprite a.png 30 0 8 8 0 0 8 8 8 8 0\n");  // beyond the 32-wide texture
    std::ofstream(dir / "noTexture.sprites") << "sprite a.png 0 0 4 4 0 0 4 4 4 4 0\n";
    for (const char* name : {"broken", "outside", "noTexture", "missing", "../editorTest", ""})
        EXPECT_FALSE(SpriteGrabber().grabSheet(name)) << name;
}

TEST_F(GrabberOnFiles, DescriptorSheetsAnswerPngNamesAndStretchLongChains) {
    const auto lookup = [](const std::string& name) -> std::optional<GrabSource> {
        if (name != "links" && name != "links@15x") return std::nullopt;
        return linkSource();
    };
    const SpriteGrabber grabber(lookup);
    const struct {
        const char* sheet;
        const char* frame;
        bool found;
        double h;
    } cases[] = {
        {"links", "chain_link_1.png", true, 13},     {"links", "chain_link_16.png", true, 253},
        {"links", "chain_link_17.png", true, 269},   {"links", "chain_link_30.png", true, 477},
        {"links@15x", "chain_link_17.png", true, 538}, {"links@15x", "chain_link_30.png", true, 954},
        {"links", "chain_link_31.png", false, 0},    {"links", "chain_link_0.png", false, 0},
        {"links", "chain_link_x.png", false, 0},     {"links", "chain_link_17", false, 0},
        {"links", "bam_link_17.png", false, 0},      // this sheet has no bamboo picture 16
        {"links", "rivit.png", true, 18},            {"links", "rivit", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.frame);
        const auto sheet = grabber.grabSheet(c.sheet);
        ASSERT_TRUE(sheet);
        auto img = sheet->grab(c.frame);
        ASSERT_EQ(static_cast<bool>(img), c.found);
        if (!img) continue;
        EXPECT_DOUBLE_EQ(img->height(), c.h);
        EXPECT_DOUBLE_EQ(img->width(), std::string(c.frame) == "rivit.png" ? 18 : 12);
    }
    EXPECT_FALSE(grabber.grabSheet("other"));
}

TEST_F(GrabberOnFiles, SpriteDataWinsOverTheDescriptorLookup) {
    writeSheet("both", sprites::format(twoFrames()));
    bool asked = false;
    const SpriteGrabber grabber([&](const std::string&) -> std::optional<GrabSource> {
        asked = true;
        return linkSource();
    });
    const auto sheet = grabber.grabSheet("both");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->has("full.png"));
    EXPECT_FALSE(sheet->has("chain_link_1.png"));
    EXPECT_FALSE(asked);
}
