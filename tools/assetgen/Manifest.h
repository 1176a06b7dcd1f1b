#pragma once
// The art manifest (data/assets/manifest.txt): every sheet, its variants and
// texture sizes, every frame with its nominal size, the painter that draws it
// and the painter's parameters, and the loose images. One line per item:
//
//   sheet <name> [double] [sprites] [fit=<f>]
//   variant base|@15x <W>x<H> [scale=<s>]
//   frame <pattern> <W>x<H> <painter> [key=value ...] [flag ...]
//   image <file> <W>x<H> <painter> [key=value ...]
//
// A pattern may hold one brace group that expands to several frames:
// "cannon_{1..9}", "loading_{01..12}" (as many digits as the first end has),
// "scene_05{a..d}", "{a..c,e..n}_explosion". A parameter value with "|"
// separated items gives one item to each frame of the range, in order.
// "double" sheets draw each high-resolution frame exactly twice its base size.
// "sprites" sheets are written in the sprite-sheet data form ("<module>.sprites",
// frame names with ".png") for the editor's grabber, in place of a descriptor.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<const std::string, std::string>> init) : values_(init) {}
    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    bool has(std::string_view key) const { return values_.count(std::string(key)) != 0; }
    std::string str(std::string_view key, std::string_view fallback = "") const;
    double num(std::string_view key, double fallback = 0) const;
    int integer(std::string_view key, int fallback = 0) const;
    bool flag(std::string_view key) const { return has(key); }
    const std::map<std::string, std::string>& all() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

struct Size {
    int w = 0, h = 0;
};

struct FrameItem {
    std::string name;
    std::string painter;
    Size nominal;           // base pixels before the sheet's fit
    Params params;
    int index = 0, count = 1;  // position within its range
    int line = 0;
};

struct Variant {
    std::string suffix;  // "" or "@15x"
    Size texture;
    double scale = 1;    // nominal size to this variant's pixels
};

struct SheetItem {
    std::string name;
    bool exactDouble = false;
    bool spriteData = false;  // written as "<module>.sprites" instead of "<module>.sheet"
    double fit = 1.3;  // the first fit tried; packing shrinks from there until all frames fit
    std::vector<Variant> variants;
    std::vector<FrameItem> frames;
    int line = 0;

    std::string moduleName(const Variant& v) const { return name + v.suffix; }
    // Frames this variant holds ("only=base" or "only=@15x" limit a frame to one).
    std::vector<const FrameItem*> framesOf(const Variant& v) const;
};

struct ImageItem {
    std::string file;
    std::string painter;
    Size size;
    Params params;
    int line = 0;
};

struct Manifest {
    std::vector<SheetItem> sheets;
    std::vector<ImageItem> images;

    const SheetItem* sheet(std::string_view name) const;
    const ImageItem* image(std::string_view file) const;
};

// "<W>x<H>" with both positive.
std::optional<Size> parseSize(std::string_view s);

// The items of a list such as "A|B|C", every one kept: an item stands for
// one frame or fixture by its place, so an empty one (as in "A||C") still counts.
std::vector<std::string> listItems(std::string_view list, char separator);

// Expands a frame-name pattern; empty with *error set when it is malformed.
std::vector<std::string> expandPattern(std::string_view pattern, std::string* error);

// Parses manifest text; absent with "line N: why" in *error on the first fault.
std::optional<Manifest> parseManifest(std::string_view text, std::string* error);

} // namespace assetgen
