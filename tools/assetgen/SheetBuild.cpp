/*
 * Lays out a sheet's frames in each of its textures, paints them and writes the texture, the frame
 * table and a contact sheet. layoutSheet checks the sheet and then tries smaller and smaller fits
 * until all variants pack at the same one. buildSheet takes that layout, validates the frame
 * rectangles and only then paints. The layout holds pointers into the SheetItem, which must
 * outlive it. The shape builder uses layoutSheet and frameFor as well, so its outlines match the
 * painted frames.
 */
#include "SheetBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "ImageIO.h"
#include "Pack.h"
#include "Painter.h"
#include "Review.h"
#include "assets/SheetFormat.h"
#include "engine/core/TextLines.h"
#include "engine/display/SpriteSheetData.h"

namespace assetgen {
namespace {

constexpr int kGutter = 1;          // transparent pixels around every packed frame
constexpr double kFitStep = 0.97;   // each retry shrinks the free frames by 3 %
// Below this the sheet is given up; starting from a fit of 1 that allows 46 tries, as 0.97 to the
// 45th is still about 0.254.
constexpr double kSmallestFit = 0.25;

bool fail(std::string* error, std::string why) {
    *error = std::move(why);
    return false;
}

// An empty suffix marks the base variant; other suffixes count as high.
bool isHigh(const Variant& v) { return !v.suffix.empty(); }
std::string tag(const Variant& v) { return isHigh(v) ? v.suffix : "base"; }

// "x,y,w,h"
std::optional<Box> parseRect(const std::string& s) {
    // Gives nothing unless there are exactly four parts and all of them read as numbers.
    const auto parts = engine::text::split(s, ",");
    Box b;
    if (parts.size() != 4 || !engine::text::readNumber(parts[0], b.x) || !engine::text::readNumber(parts[1], b.y) ||
        !engine::text::readNumber(parts[2], b.w) || !engine::text::readNumber(parts[3], b.h))
        return std::nullopt;
    return b;
}

// At least 1, so that a tiny frame does not vanish: 1 * 0.25 rounds to 0 and becomes 1.
int scaled(int nominal, double k) { return std::max(1, static_cast<int>(std::lround(nominal * k))); }

// Works out frame sizes for one attempt at a given fit.
struct Sizer {
    const SheetItem& sheet;
    double fit;

    std::optional<Box> handPlaced(const FrameItem& f, const Variant& v) const {
        // Each variant has its own key, such as "rect@15x" for the suffix "@15x", so a frame can
        // be placed by hand in one and packed in another.
        const std::string key = isHigh(v) ? "rect" + v.suffix : "rect";
        if (!f.params.has(key)) return std::nullopt;
        return parseRect(f.params.str(key));
    }

    // The pixel size of a free frame in a variant that is not derived from the base.
    Size own(const FrameItem& f, const Variant& v) const {
        const bool fixed = f.params.flag("fixed");
        const std::string key = "size" + v.suffix;
        // A size given for this high variant replaces the scaled nominal size, yet still shrinks
        // with the fit unless the frame is "fixed".
        if (isHigh(v) && f.params.has(key)) {
            const Size s = parseSize(f.params.str(key)).value_or(f.nominal);
            return fixed ? s : Size{scaled(s.w, fit), scaled(s.h, fit)};
        }
        // A 40 x 20 frame at scale 1.5 and fit 0.97 has k = 1.455 and becomes 58 x 29.
        const double k = v.scale * (fixed ? 1 : fit);
        return {scaled(f.nominal.w, k), scaled(f.nominal.h, k)};
    }

    Size of(const FrameItem& f, const Variant& v, const Variant& base) const {
        // Doubles the base size after rounding, to keep the ratio exactly 2. With base scale 1 and
        // fit 0.97, a width of 15 gives 14.55, so 15 and 30; scaling straight to double would give
        // 29.
        if (sheet.exactDouble && isHigh(v)) {
            const Size b = own(f, base);
            return {2 * b.w, 2 * b.h};
        }
        return own(f, v);
    }
};

const Variant* baseOf(const SheetItem& sheet) {
    for (const Variant& v : sheet.variants)
        if (!isHigh(v)) return &v;
    return nullptr;
}

// Packs one variant at the sizer's fit; absent when the frames do not fit, which tells layoutSheet
// to try a smaller one.
std::optional<VariantLayout> layoutVariant(const SheetItem& sheet, const Variant& v, const Sizer& sizer) {
    const Variant* base = baseOf(sheet);
    VariantLayout out;
    out.variant = &v;
    std::vector<PackItem> items;
    const auto entries = sheet.framesOf(v);
    for (const FrameItem* f : entries) {
        PackItem item;
        item.fixed = sizer.handPlaced(*f, v);
        const Size s = sizer.of(*f, v, base ? *base : v);
        item.w = s.w;
        item.h = s.h;
        items.push_back(item);
    }
    const auto boxes = packAll(v.texture.w, v.texture.h, items, kGutter);
    if (!boxes) return std::nullopt;
    // Boxes and entries are matched by index, so sorting has to wait until they are joined.
    for (std::size_t i = 0; i < entries.size(); ++i)
        out.frames.push_back({entries[i], (*boxes)[i].x, (*boxes)[i].y, (*boxes)[i].w, (*boxes)[i].h});
    std::stable_sort(out.frames.begin(), out.frames.end(), [](const PlacedFrame& a, const PlacedFrame& b) {
        return assets::frameNameLess(a.item->name, b.item->name);
    });
    return out;
}

// Refuses what the later steps take for granted, such as a base for doubling and a known painter
// for every frame; paintVariant uses the painter without a null check.
bool checkSheet(const SheetItem& sheet, std::string* error) {
    const Variant* base = baseOf(sheet);
    if (sheet.variants.empty()) return fail(error, "sheet " + sheet.name + " has no variants");
    if (sheet.exactDouble && !base) return fail(error, "double sheet " + sheet.name + " has no base variant");
    for (const FrameItem& f : sheet.frames) {
        if (!findPainter(f.painter))
            return fail(error, "line " + std::to_string(f.line) + ": no painter \"" + f.painter + "\"");
        if (sheet.exactDouble && (f.params.has("only") || f.params.has("rect")))
            return fail(error, "line " + std::to_string(f.line) + ": frames of a double sheet are in both variants");
    }
    return true;
}

assets::SheetData toSheetData(const VariantLayout& layout) {
    assets::SheetData data;
    data.width = layout.variant->texture.w;
    data.height = layout.variant->texture.h;
    for (const PlacedFrame& p : layout.frames) data.frames.push_back({p.item->name, p.x, p.y, p.w, p.h});
    return data;
}

// The sprite-sheet data form of the frames: names with ".png" in plain
// character order; the pictures are drawn untrimmed.
engine::sprites::SheetData toSpriteData(const assets::SheetData& sheet) {
    engine::sprites::SheetData data;
    for (const assets::NamedRect& r : sheet.frames)
        data.frames.push_back({r.name + ".png", {r.x, r.y, r.width, r.height}, {0, 0, r.width, r.height}, r.width,
                               r.height, false});
    // Sorted again because the layout follows frameNameLess, which need not agree with plain
    // character order once ".png" is added.
    std::sort(data.frames.begin(), data.frames.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return data;
}

// The descriptor, or for a "sprites" sheet the sprite-sheet data, beside the texture.
bool writeFrameTable(const SheetItem& sheet, const std::string& base, const assets::SheetData& data) {
    if (!sheet.spriteData) return writeText(base + ".sheet", assets::formatSheet(data));
    const engine::sprites::SheetData sprites = toSpriteData(data);
    // The reason goes to stderr, since the caller sees only false and reports a general write
    // failure.
    if (const std::string why = engine::sprites::validate(sprites); !why.empty()) {
        std::fprintf(stderr, "%s: %s\n", sheet.name.c_str(), why.c_str());
        return false;
    }
    return writeText(base + ".sprites", engine::sprites::format(sprites));
}

// Paints the frames in layout order and appends a review record for each. The caller owns the
// returned surface and must destroy it.
cairo_surface_t* paintVariant(const VariantLayout& layout, std::vector<ReviewFrame>& review) {
    const Variant& v = *layout.variant;
    cairo_surface_t* surface = newSurface(v.texture.w, v.texture.h);
    cairo_t* cr = cairo_create(surface);
    for (const PlacedFrame& p : layout.frames) {
        const Painter* painter = findPainter(p.item->painter);
        const Frame f = frameFor(p);
        scoped(cr, [&] {
            cairo_translate(cr, p.x, p.y);
            // The clip keeps a painter from drawing into the gutter or a neighbouring frame.
            cairo_rectangle(cr, 0, 0, p.w, p.h);
            cairo_clip(cr);
            cairo_new_path(cr);
            painter->paint(cr, f);
        });
        ReviewFrame r{p.item->name, p.x, p.y, p.w, p.h, {}};
        // The outline comes from the same Frame as the picture, so the two line up.
        if (painter->outline) r.outline = painter->outline(f);
        review.push_back(std::move(r));
    }
    cairo_destroy(cr);
    // Finishes pending drawing before the pixels are read for the files.
    cairo_surface_flush(surface);
    return surface;
}

} // namespace

// The Frame borrows the item's params, so the item must live as long as it is used.
Frame frameFor(const PlacedFrame& p) {
    Frame f;
    f.name = p.item->name;
    f.params = &p.item->params;
    f.index = p.item->index;
    f.count = p.item->count;
    f.w = p.w;
    f.h = p.h;
    return f;
}

// An empty variants list means failure, with the reason in *error.
SheetLayout layoutSheet(const SheetItem& sheet, std::string* error) {
    SheetLayout layout;
    if (!checkSheet(sheet, error)) return layout;
    for (double fit = sheet.fit; fit >= kSmallestFit; fit *= kFitStep) {
        const Sizer sizer{sheet, fit};
        std::vector<VariantLayout> variants;
        for (const Variant& v : sheet.variants) {
            auto placed = layoutVariant(sheet, v, sizer);
            // One variant that does not fit ends the attempt for all, since they share the fit;
            // the count below then differs and the loop shrinks it.
            if (!placed) break;
            variants.push_back(std::move(*placed));
        }
        if (variants.size() == sheet.variants.size()) {
            layout.fit = fit;
            layout.variants = std::move(variants);
            return layout;
        }
    }
    *error = "the frames of " + sheet.name + " do not fit their textures";
    return layout;
}

bool buildSheet(const SheetItem& sheet, const OutputDirs& dirs, std::string* error) {
    const SheetLayout layout = layoutSheet(sheet, error);
    if (layout.variants.empty()) return false;
    for (const VariantLayout& vl : layout.variants) {
        const std::string module = sheet.moduleName(*vl.variant);
        const assets::SheetData data = toSheetData(vl);
        if (const std::string why = assets::validateSheet(data); !why.empty())
            return fail(error, module + ": " + why);
        std::vector<ReviewFrame> review;
        cairo_surface_t* texture = paintVariant(vl, review);
        // Stops at the first write that fails, so files written before it remain. The texture is
        // destroyed before the result is tested, which frees it on both paths.
        const bool ok = writePng(texture, dirs.resources + "/" + module + ".png") &&
                        writeFrameTable(sheet, dirs.resources + "/" + module, data) &&
                        writeContactSheet(dirs.review + "/" + module + ".png", texture, review);
        cairo_surface_destroy(texture);
        if (!ok) return fail(error, module + ": could not write its files");
        std::printf("%s (%s): %zu frames, fit %.3f\n", module.c_str(), tag(*vl.variant).c_str(), vl.frames.size(),
                    layout.fit);
    }
    return true;
}

} // namespace assetgen
