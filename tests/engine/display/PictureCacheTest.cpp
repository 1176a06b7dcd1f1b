// Pictures kept across screens: a second load of an unchanged file shares the
// decoded picture, a changed file is read afresh, and a picture nothing holds
// goes once a second screen ends without its being loaded again.
#include "engine/display/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/display/detail/Texture.h"
#include "engine/harness/TestApp.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

void writePng(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

struct PictureCacheFixture : testing::Test {
    TestApp app{{.windowWidth = 480, .windowHeight = 320}};
    testsupport::TempDir dir;
};

} // namespace

TEST_F(PictureCacheFixture, AnUnchangedFileSharesItsDecodedPictureAndAChangedOneIsReadAgain) {
    writePng(dir / "a.png", 8, 8);
    auto first = graphics::loadTexture(dir / "a.png");
    ASSERT_TRUE(first);
    first->sdl();
    auto again = graphics::loadTexture(dir / "a.png");
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->decoded()) << "decoded once";
    // Written anew (the captured background is, at every level start).
    std::filesystem::remove(dir / "a.png");
    writePng(dir / "a.png", 16, 4);
    auto changed = graphics::loadTexture(dir / "a.png");
    ASSERT_TRUE(changed);
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->width(), 16);
}

TEST_F(PictureCacheFixture, APictureNothingHoldsGoesWhenASecondScreenEndsWithoutIt) {
    writePng(dir / "kept.png", 8, 8);
    writePng(dir / "renewed.png", 8, 8);
    std::weak_ptr<Texture> kept = graphics::loadTexture(dir / "kept.png");
    std::weak_ptr<Texture> renewed = graphics::loadTexture(dir / "renewed.png");
    EXPECT_EQ(graphics::keptPictures(), 2u);
    graphics::screenEnded();
    EXPECT_FALSE(kept.expired()) << "kept for the next screen";
    EXPECT_EQ(graphics::loadTexture(dir / "renewed.png"), renewed.lock()) << "the next screen finds it";
    graphics::screenEnded();
    EXPECT_TRUE(kept.expired()) << "two screens without it";
    EXPECT_FALSE(renewed.expired());
    graphics::screenEnded();
    EXPECT_TRUE(renewed.expired());
    EXPECT_EQ(graphics::keptPictures(), 0u);
}

TEST_F(PictureCacheFixture, APictureInUseIsSharedHoweverManyScreensEndAndAFailedLoadIsNotKept) {
    writePng(dir / "held.png", 8, 8);
    auto held = graphics::loadTexture(dir / "held.png");
    for (int i = 0; i < 3; ++i) graphics::screenEnded();
    EXPECT_EQ(graphics::loadTexture(dir / "held.png"), held);
    LogQuiet quiet;
    std::ofstream(dir / "bad.png") << "not a picture";
    EXPECT_FALSE(graphics::loadTexture(dir / "bad.png"));
    EXPECT_FALSE(graphics::loadTexture(dir / "missing.png"));
    EXPECT_EQ(graphics::keptPictures(), 1u);
}
