#pragma once
// A small glyph pack written into the resources of a fresh game on files of
// its own: white boxes for a few characters, the spaces left transparent, so
// layouts can be checked by their numbers.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "assets/GlyphFormat.h"
#include "engine/core/Log.h"
#include "shell/dmBitmapFont.h"
#include "support/FreshGame.h"

namespace fontfixture {

// code point, x, width, height, yOffset, padding; every glyph is centred on
// its pen position (xOffset = width / 2).
struct FixtureGlyph {
    char32_t cp;
    int x, w, h, yOffset, padding;
};
inline constexpr FixtureGlyph kGlyphs[] = {
    {U' ', 0, 40, 42, 0, 0},      {U'0', 40, 20, 40, 0, 0},   {U'1', 60, 10, 40, 0, 0},
    {U'2', 70, 20, 40, 0, 0},     {U'5', 90, 20, 40, 0, 0},   {U'a', 110, 20, 30, 5, 2},
    {U'b', 130, 20, 40, 0, -1},   {0xA0, 150, 24, 42, 0, 0},  {0x4E00, 174, 50, 50, 0, 0},
};
inline constexpr int kTextureW = 256, kTextureH = 64;

inline assets::GlyphData fixtureData() {
    assets::GlyphData pack{kTextureW, kTextureH, {}};
    for (const FixtureGlyph& g : kGlyphs) pack.glyphs.push_back({g.cp, g.x, 0, g.w, g.h, g.w / 2, g.yOffset, g.padding});
    return pack;
}

class FontTest : public ::testing::Test, public testsupport::FreshGameOnOwnFiles {
protected:
    FontTest() {
        std::ofstream(res("fontPackT.glyphs"), std::ios::binary) << assets::formatGlyphs(fixtureData());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kTextureW, kTextureH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0);
        for (const FixtureGlyph& g : kGlyphs) {
            if (g.cp == U' ' || g.cp == 0xA0) continue;
            const SDL_Rect r{g.x, 0, g.w, g.h};
            SDL_FillRect(s, &r, 0xFFFFFFFF);
        }
        IMG_SavePNG(s, res("fontPackT.png").c_str());
        SDL_FreeSurface(s);
        // The system font's faces, for texts that take it.
        std::filesystem::create_directory_symlink(std::string(SP_DEFAULT_RES_DIR) + "/fonts", res("fonts"));
    }

    std::shared_ptr<game::dmBitmapFont> DM() { return game::require<game::dmBitmapFont>(); }
    void loadFont() { DM()->loadFontSheet("FONT1", "fontPackT", "fontPackT", 20); }
    engine::ObjRef<game::BitmapText> text(game::BitmapTextOptions o) {
        if (o.fontName.empty()) o.fontName = "FONT1";
        return DM()->newText(o);
    }
    static engine::Group* glyphs(game::BitmapText& t) { return dynamic_cast<engine::Group*>(t.child(1)); }
    // Where the drawn row lies in the text object's own coordinates.
    static engine::Bounds rowBounds(game::BitmapText& t) {
        engine::Group* g = glyphs(t);
        return g ? g->localTransform().map(g->localBounds()) : engine::Bounds{};
    }

    engine::LogCapture log_;
};

} // namespace fontfixture
