// A PNG is decoded when first drawn, not when loaded: its size is known at
// once, the picture drawn is the one that was loaded whatever happens to the
// file later, and one whose pixels do not decode draws nothing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/detail/Texture.h"
#include "engine/harness/TestApp.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A w x h PNG of one colour.
void writePng(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

struct DecodeFixture : testing::Test {
    TestApp app{{.windowWidth = 480, .windowHeight = 320}};  // one pixel per point
    testsupport::TempDir dir;
};

} // namespace

TEST_F(DecodeFixture, APngIsSizedAtOnceAndDecodedWhenFirstDrawn) {
    writePng(dir / "red.png", 40, 30, 255, 0, 0);
    auto tex = graphics::loadTexture(dir / "red.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 40);
    EXPECT_EQ(tex->height(), 30);
    EXPECT_FALSE(tex->decoded());
    auto image = display::newImage(dir / "red.png");
    ASSERT_TRUE(image);
    image->x = 100;
    image->y = 100;
    EXPECT_EQ(image->contentWidth(), 40);
    // Replaced and then removed before the first frame: the loaded picture is drawn.
    writePng(dir / "red.png", 40, 30, 0, 0, 255);
    std::filesystem::remove(dir / "red.png");
    const Rgba drawn = unpack(app.pixel(100, 100));
    EXPECT_EQ(drawn.r, 255);
    EXPECT_EQ(drawn.b, 0);
}

TEST_F(DecodeFixture, APngWhosePixelsDoNotDecodeDrawsNothingAndSaysSo) {
    writePng(dir / "good.png", 64, 64, 255, 0, 0);
    // The header stands; the image data is cut off.
    std::ifstream in(dir / "good.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir / "cut.png", std::ios::binary) << bytes.substr(0, 40);
    LogCapture log;
    auto image = display::newImage(dir / "cut.png");
    ASSERT_TRUE(image) << "the header gives the size";
    image->x = 100;
    image->y = 100;
    EXPECT_EQ(image->contentWidth(), 64);
    EXPECT_EQ(unpack(app.pixel(100, 100)).r, 0) << "nothing is drawn, not a white box";
    EXPECT_TRUE(log.contains("Unable to load image: " + (dir / "cut.png")));
    log.clear();
    app.pixel(100, 100);
    EXPECT_FALSE(log.contains("Unable to load image")) << "said once";
}

TEST_F(DecodeFixture, AFileThatIsNoPngIsRefusedAtOnce) {
    LogCapture log;
    EXPECT_FALSE(graphics::loadTexture(dir / "missing.png"));
    std::ofstream(dir / "text.png") << "not a picture at all";
    EXPECT_FALSE(graphics::loadTexture(dir / "text.png"));
    EXPECT_TRUE(log.contains("Unable to load image: " + (dir / "text.png")));
}
