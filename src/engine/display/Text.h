#pragma once
// System-font text through SDL_ttf, drawn at size x pixels-per-point and shown
// at size points; the texture is made again whenever the text changes.
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"

namespace engine {

class Texture;

namespace native {
inline constexpr const char* systemFont = "systemFont";
inline constexpr const char* systemFontBold = "systemFontBold";
} // namespace native

class Text : public DisplayObject {
public:
    Text(std::string text, std::string font, double size);
    const char* kind() const override { return "text"; }

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    const std::string& font() const { return font_; }
    double size() const { return size_; }
    void setSize(double s);
    void setTextColor(double r, double g, double b, double a = 255) { setFillColor(r, g, b, a); }

    Bounds localBounds() const override;
    double width() const override { return measure().w; }
    double height() const override { return measure().h; }
    void draw(RenderContext& rc, const Affine& toPixels, double alpha) const override;

private:
    struct Measure {
        double w = 0, h = 0;
    };
    Measure measure() const;
    void invalidate();

    std::string text_, font_;
    double size_;
    mutable std::shared_ptr<Texture> texture_;
    mutable double texturePpp_ = 0;
    mutable std::optional<Measure> measure_;
};

} // namespace engine
