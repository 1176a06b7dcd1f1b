#include "engine/display/detail/FontCache.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/detail/TextShaping.h"
#include "engine/harness/TestApp.h"

using namespace engine;

namespace {

std::vector<std::uint8_t> pixels(TTF_Font* f, const char* text) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text, SDL_Color{255, 255, 255, 255});
    if (!s) return {};
    std::vector<std::uint8_t> out;
    SDL_LockSurface(s);
    const auto* row = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y, row += s->pitch) out.insert(out.end(), row, row + s->w * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

} // namespace

// Plain and shaped text share one face per file and size. A right-to-left line
// leaves its last run's direction and script on the face; plain text set next
// must still come out as from a freshly opened face (a Latin script tag alone
// changes how "office" is set).
TEST(FontCache, PlainTextAfterShapedTextIsSetAsBefore) {
    TestApp app;
    const char* file = "fonts/DejaVuSans.ttf";
    TTF_Font* plain = fonts::face(file, 24, TTF_DIRECTION_LTR, fonts::kGuessedScript);
    ASSERT_NE(plain, nullptr);
    const auto before = pixels(plain, "office 123");
    ASSERT_FALSE(before.empty());

    SDL_FreeSurface(textshape::render("\u05E9\u05DC\u05D5\u05DD office", file, false, 24));

    TTF_Font* again = fonts::face(file, 24, TTF_DIRECTION_LTR, fonts::kGuessedScript);
    EXPECT_EQ(again, plain) << "one face per file and size";
    EXPECT_EQ(pixels(again, "office 123"), before);
}
