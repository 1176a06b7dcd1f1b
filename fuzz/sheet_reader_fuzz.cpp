// Feeds the sheet-descriptor reader any bytes. A descriptor it accepts is
// valid (names in numbering order, rectangles inside the texture and apart)
// and reads back to itself from what the writer makes of it.
#include "FuzzCheck.h"
#include "assets/SheetFormat.h"

using fuzzcheck::require;

namespace {

bool same(const assets::SheetData& a, const assets::SheetData& b) {
    if (a.width != b.width || a.height != b.height || a.frames.size() != b.frames.size()) return false;
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const auto &f = a.frames[i], &g = b.frames[i];
        if (f.name != g.name || f.x != g.x || f.y != g.y || f.width != g.width || f.height != g.height) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto sheet = assets::parseSheet(fuzzcheck::text(data, size), &error);
    if (!sheet) {
        require(!error.empty());
        return 0;
    }
    require(assets::validateSheet(*sheet).empty());
    require(sheet->width >= 1 && sheet->width <= assets::kMaxTextureSide);
    require(sheet->height >= 1 && sheet->height <= assets::kMaxTextureSide);
    for (const auto& f : sheet->frames) require(assets::isFrameName(f.name));
    const auto again = assets::parseSheet(assets::formatSheet(*sheet));
    require(again && same(*sheet, *again));
    return 0;
}
