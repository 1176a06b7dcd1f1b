/*
 * Measures system-font text and draws it as one white, tinted texture centred on the object's
 * origin. Measuring and drawing both take the shaped route for complex scripts and plain SDL_ttf
 * otherwise, with the same font file and pixel size, so the quad fits the texture. Size and
 * texture are made on demand and kept; changing the text or the size drops both.
 */
#include "engine/display/Text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/display/detail/FontCache.h"
#include "engine/display/detail/Renderer.h"
#include "engine/display/detail/TextShaping.h"
#include "engine/display/detail/Texture.h"

namespace engine {
namespace {

std::string fontFile(const std::string& font) {
    if (font == native::systemFontBold || font == "Helvetica-Bold") return "fonts/DejaVuSans-Bold.ttf";
    return "fonts/DejaVuSans.ttf";  // "Helvetica", the system font and unknown names
}

// Text without complex scripts is set left to right, its script guessed.
TTF_Font* openFont(const std::string& font, int px) {
    return fonts::face(fontFile(font), px, TTF_DIRECTION_LTR, fonts::kGuessedScript);
}

// Pixels per point at the window's first size: text is rasterised for it.
double basePixelsPerPoint() {
    // contentScaleX is points per pixel, hence the inverse: 0.5 gives 2. A later window resize
    // leaves it alone, so text is then stretched, not rasterised again.
    return Engine::hasCurrent() ? 1.0 / Engine::current().viewport().contentScaleX() : 1.0;
}

// Size 18 at 2 pixels per point opens the face at 36; a size that rounds to 0 or below is raised
// to 1.
int pixelSize(double size, double ppp) { return std::max(1, static_cast<int>(std::lround(size * ppp))); }

// Asks fontFile, so Thai takes its bold face for exactly the names that give bold DejaVu.
bool isBold(const std::string& font) { return fontFile(font) == "fonts/DejaVuSans-Bold.ttf"; }

} // namespace

Text::Text(std::string text, std::string font, double size)
    : text_(std::move(text)), font_(std::move(font)), size_(size) {}

void Text::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    invalidate();
}

void Text::setSize(double s) {
    if (s == size_) return;
    size_ = s;
    invalidate();
}

void Text::invalidate() {
    texture_.reset();
    measure_.reset();
}

Text::Measure Text::measure() const {
    if (measure_) return *measure_;
    const double ppp = basePixelsPerPoint();
    Measure m;
    if (textshape::isComplex(text_)) {
        int w = 0, h = 0;
        if (textshape::measure(text_, fontFile(font_), isBold(font_), pixelSize(size_, ppp), &w, &h)) {
            m.w = w / ppp;
            m.h = h / ppp;
        }
    } else if (TTF_Font* f = openFont(font_, pixelSize(size_, ppp))) {
        // Empty text keeps this height with zero width, so it still measures one line tall.
        int w = 0, h = TTF_FontHeight(f);
        if (!text_.empty()) TTF_SizeUTF8(f, text_.c_str(), &w, &h);
        m.w = w / ppp;
        m.h = h / ppp;
    }
    measure_ = m;
    return m;
}

Bounds Text::localBounds() const {
    const Measure m = measure();
    return Bounds::of(-m.w / 2, -m.h / 2, m.w / 2, m.h / 2);
}

void Text::draw(RenderContext& rc, const Affine& m, double alpha) const {
    if (text_.empty()) return;
    const double ppp = basePixelsPerPoint();
    if (!texture_ || texturePpp_ != ppp) {
        texture_.reset();
        SDL_Surface* s = nullptr;
        if (textshape::isComplex(text_)) {
            s = textshape::render(text_, fontFile(font_), isBold(font_), pixelSize(size_, ppp));
        } else if (TTF_Font* f = openFont(font_, pixelSize(size_, ppp))) {
            s = TTF_RenderUTF8_Blended(f, text_.c_str(), SDL_Color{255, 255, 255, 255});
        }
        // With no texture kept, the next draw tries again.
        if (!s) return;
        texture_ = graphics::textureFromSurface(s);
        SDL_FreeSurface(s);
        texturePpp_ = ppp;
        if (!texture_) return;
    }
    const Measure me = measure();
    const double l = -me.w / 2, t = -me.h / 2, r = me.w / 2, b = me.h / 2;
    const Point p[4] = {m.apply({l, t}), m.apply({r, t}), m.apply({r, b}), m.apply({l, b})};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The texture's pixels are white, so the vertex colour alone sets the text colour and a colour
    // change needs no new texture.
    const SDL_Color k = vertexColor(fillColor(), alpha);
    if (!k.a) return;
    const SDL_Color c[4] = {k, k, k, k};
    rc.quad(texture_->sdl(), blendMode, p, uv, c);
}

} // namespace engine
