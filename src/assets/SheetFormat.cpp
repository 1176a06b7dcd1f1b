/*
 * Reads, checks and writes the text form of an image sheet. Parsing works line by line, the size
 * first and then the frames, and stops at the first bad line with a reason. Only when the whole
 * text has been read does validateSheet judge the sizes, names, order and overlaps. Writing makes
 * no such checks and numbers frames by position, so the caller has to sort them first.
 */
#include "assets/SheetFormat.h"

#include <algorithm>

#include "assets/RectChecks.h"
#include "engine/core/TextLines.h"

namespace assets {
namespace {

using engine::text::lineError;
using engine::text::toInt;
using engine::text::words;

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string frameName(const NamedRect& r) { return r.name; }

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool parseSize(std::string_view line, SheetData& sheet, std::string* error) {
    const auto w = words(line);
    if (w.size() != 3 || w[0] != "size") return fail(error, lineError(1, "expected \"size <width> <height>\""));
    const auto width = toInt(w[1]), height = toInt(w[2]);
    if (!width || !height) return fail(error, lineError(1, "the size is not two whole numbers"));
    sheet.width = *width;
    sheet.height = *height;
    return true;
}

bool parseFrame(std::string_view line, int lineNo, SheetData& sheet, std::string* error) {
    const auto w = words(line);
    if (w.size() != 6) return fail(error, lineError(lineNo, "expected \"<number> <name> <x> <y> <width> <height>\""));
    const auto number = toInt(w[0]);
    // The number must be one more than the frames read so far: after two frames only 3 is
    // accepted, so a gap or a repeat fails here.
    if (!number || *number != static_cast<int>(sheet.frames.size()) + 1)
        return fail(error, lineError(lineNo, "frame number out of sequence"));
    NamedRect r;
    r.name = std::string(w[1]);
    const auto x = toInt(w[2]), y = toInt(w[3]), width = toInt(w[4]), height = toInt(w[5]);
    if (!x || !y || !width || !height) return fail(error, lineError(lineNo, "the rectangle is not four whole numbers"));
    r.x = *x;
    r.y = *y;
    r.width = *width;
    r.height = *height;
    sheet.frames.push_back(std::move(r));
    return true;
}

} // namespace

bool isFrameName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Neither of two names that differ only in case is less than the other. For "arm-1" and "Arm1" the
// first difference is "-" (45) against "1" (49), so "arm-1" comes first.
bool frameNameLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast makes bytes above 127 sort after ASCII whether or not plain char is signed.
        const auto ca = static_cast<unsigned char>(fold(a[i])), cb = static_cast<unsigned char>(fold(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

void sortFrames(std::vector<NamedRect>& frames) {
    // Being stable, the sort leaves names that fold alike in the order given; validateSheet then
    // refuses them.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const NamedRect& a, const NamedRect& b) { return frameNameLess(a.name, b.name); });
}

std::string validateSheet(const SheetData& sheet) {
    if (sheet.width <= 0 || sheet.height <= 0 || sheet.width > kMaxTextureSide || sheet.height > kMaxTextureSide)
        return "texture size " + std::to_string(sheet.width) + "x" + std::to_string(sheet.height) + " out of range";
    if (sheet.frames.empty()) return "no frames";
    for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
        const NamedRect& r = sheet.frames[i];
        if (!isFrameName(r.name)) return "bad frame name \"" + r.name + "\"";
        // Comparing neighbours is enough to rule out duplicates anywhere, since the order is
        // strict: "Cat" after "cat" fails because it is not greater.
        if (i > 0 && !frameNameLess(sheet.frames[i - 1].name, r.name))
            return "frame " + r.name + " is out of order after " + sheet.frames[i - 1].name;
        if (std::string why = rectProblem(r, sheet.width, sheet.height, "frame", frameName); !why.empty()) return why;
    }
    // Runs last, when every rectangle has passed its own check against the texture.
    return overlapProblem(sheet.frames, "frame", frameName);
}

std::optional<SheetData> parseSheet(std::string_view text, std::string* error) {
    SheetData sheet;
    engine::text::LineReader lines(text);
    const auto first = lines.next();
    if (!first || !parseSize(first->text, sheet, error)) {
        // parseSize has already given its own reason for a bad line, so only a text with no line
        // at all needs one here.
        if (!first) fail(error, "empty descriptor");
        return std::nullopt;
    }
    while (const auto line = lines.next()) {
        if (!parseFrame(line->text, line->number, sheet, error)) return std::nullopt;
    }
    if (std::string why = validateSheet(sheet); !why.empty()) {
        fail(error, why);
        return std::nullopt;
    }
    return sheet;
}

std::string formatSheet(const SheetData& sheet) {
    std::string out = "size " + std::to_string(sheet.width) + " " + std::to_string(sheet.height) + "\n";
    for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
        const NamedRect& r = sheet.frames[i];
        out += std::to_string(i + 1) + " " + r.name + " " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
               std::to_string(r.width) + " " + std::to_string(r.height) + "\n";
    }
    return out;
}

} // namespace assets
