/*
 * Turns painter outlines into physics shape tables, with a picture of each table for checking.
 * buildShapes lays out a sheet once with the same layoutSheet that the texture build uses, then
 * runs buildTable for the base and the high table. There traceEntry asks the painter for its
 * outline at the placed frame's size, moves it to the frame's centre and labels the fixtures. The
 * table is written as text and its shapes are drawn over the art. The first fault stops the run
 * with its reason in *error; tables finished before it stay on disk.
 */
#include "ShapeBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "ImageIO.h"
#include "Painter.h"
#include "assets/CollisionFilter.h"
#include "assets/ShapeFormat.h"

namespace assetgen {
namespace {

// Vertices stay this far apart in the table's pixels, so that even at a tenth
// of the size the physics layer keeps every one of them.
constexpr double kMinVertexGap = 2;
constexpr double kMinArea = 4;
constexpr double kFrameSlack = 0.5;  // how far a shape may reach past its frame's edge

bool fail(std::string* error, std::string why) {
    *error = std::move(why);
    return false;
}

// Everything one table needs, held by reference: the spec and layout must outlive the job.
struct TraceJob {
    const ShapeTableSpec& spec;
    const SheetLayout& layout;
    bool high;          // the table is the "@15x" one
    std::string* error;

    // The sheet variant to trace on, or null when the sheet lacks it. A high table, or a base
    // table marked tracedHigh, wants a variant with a suffix; otherwise the one with an empty
    // suffix is taken.
    const VariantLayout* source() const {
        const bool wantHigh = high || spec.tracedHigh;
        for (const VariantLayout& v : layout.variants)
            if (v.variant->suffix.empty() != wantHigh) return &v;
        return nullptr;
    }
};

const PlacedFrame* findFrame(const VariantLayout& v, const std::string& name) {
    for (const PlacedFrame& p : v.frames)
        if (p.item->name == name) return &p;
    return nullptr;
}

// A step of 0 leaves the value alone; snap(7.3, 0.5) is round(14.6) * 0.5 = 7.5.
double snap(double v, double step) { return step > 0 ? std::round(v / step) * step : v; }

// The polygon about the frame's centre, with the entry's adjustments.
std::vector<double> centred(const Convex& c, const PlacedFrame& p, const ShapeEntrySpec& e, bool boxes) {
    std::vector<Pt> pts = c.pts;
    // Replaces the polygon by its bounding box while still in frame pixels, before centring and
    // rounding.
    if (boxes) {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const Pt& q : pts) {
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
        pts = boxPts(x0, y0, x1 - x0, y1 - y0);
    }
    std::vector<double> xy;
    for (const Pt& q : pts) {
        // Rounding comes after centring, so the grid runs through the frame's centre: x = 30 in a
        // frame 41 wide is 9.5, which a step of 1 makes 10.
        xy.push_back(snap(q.x - p.w / 2.0, e.round));
        xy.push_back(snap(q.y - p.h / 2.0, e.round));
    }
    // With y pointing down, the largest x + y marks the bottom-right vertex; on a tie the first
    // one wins. The shift follows the rounding, so the moved vertex may leave the grid. A corner
    // of 3 takes (20, 10) to (17, 7).
    if (e.corner > 0) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < xy.size() / 2; ++i)
            if (xy[2 * i] + xy[2 * i + 1] > xy[2 * best] + xy[2 * best + 1]) best = i;
        xy[2 * best] -= e.corner;
        xy[2 * best + 1] -= e.corner;
    }
    return xy;
}

// Expects coordinates about the centre: in a frame 40 wide, x may run from -20.5 to 20.5.
bool withinFrame(const std::vector<double>& xy, const PlacedFrame& p) {
    for (std::size_t i = 0; i < xy.size(); i += 2)
        if (std::abs(xy[i]) > p.w / 2.0 + kFrameSlack || std::abs(xy[i + 1]) > p.h / 2.0 + kFrameSlack) return false;
    return true;
}

// Makes one table entry, or sets the error with the entry's line in the shape list and returns
// nothing. src must be the variant chosen by job.source().
std::optional<assets::ShapeEntryData> traceEntry(const TraceJob& job, const VariantLayout& src, const ShapeEntrySpec& e) {
    const auto refuse = [&](const std::string& why) -> std::optional<assets::ShapeEntryData> {
        *job.error = "shape list line " + std::to_string(e.line) + ": " + e.name + ": " + why;
        return std::nullopt;
    };
    const PlacedFrame* p = findFrame(src, e.name);
    if (!p) return refuse("no such frame in " + job.spec.sheet + src.variant->suffix);
    const Painter* painter = findPainter(p->item->painter);
    if (!painter || !painter->outline) return refuse("its painter \"" + p->item->painter + "\" gives no outline");
    const Outline o = painter->outline(frameFor(*p));
    // Dereferenced without a check because parseShapeList accepts an entry only when its filter
    // and base filter are known names.
    const auto filter = *assets::collisionFilter(job.high ? e.filter : e.baseFilter);

    assets::ShapeEntryData entry{e.name, {}};
    for (const Convex& c : o.polys) {
        assets::ShapeFixtureData f;
        f.poly = centred(c, *p, e, !job.high && e.baseBoxes);
        // Checked on the final coordinates, since rounding, boxing or the corner shift can bring
        // vertices together that were apart in the outline.
        if (const std::string why = assets::polygonDefect(f.poly, kMinVertexGap, kMinArea); !why.empty())
            return refuse("a polygon is unusable: " + why);
        if (!withinFrame(f.poly, *p)) return refuse("a polygon reaches outside its frame");
        entry.fixtures.push_back(std::move(f));
    }
    for (const Circle& c : o.circles) {
        // Only the radius is stored for a circle, so its centre has to be the frame's centre,
        // which is the origin of the table's coordinates.
        if (std::abs(c.c.x - p->w / 2.0) > 1e-6 || std::abs(c.c.y - p->h / 2.0) > 1e-6)
            return refuse("a circle off the image's centre cannot be a fixture");
        assets::ShapeFixtureData f;
        f.radius = snap(c.r, e.round);
        entry.fixtures.push_back(std::move(f));
    }
    const std::size_t n = entry.fixtures.size();
    // Labels go by position, polygons first and then circles: two polygons and a circle need three
    // ids. An empty list is allowed and means no ids, or group 0 for all.
    if ((!e.ids.empty() && e.ids.size() != n) || (!e.groups.empty() && e.groups.size() != n))
        return refuse("ids and groups must name each of its " + std::to_string(n) + " fixtures");
    for (std::size_t i = 0; i < n; ++i) {
        assets::ShapeFixtureData& f = entry.fixtures[i];
        f.id = e.ids.empty() ? "" : e.ids[i];
        f.sensor = e.sensor;
        f.categoryBits = filter.categoryBits;
        f.maskBits = filter.maskBits;
        // The cast loses nothing, as the shape list parser refuses groups outside the 16-bit
        // range.
        f.groupIndex = static_cast<std::int16_t>(e.groups.empty() ? 0 : e.groups[i]);
    }
    return entry;
}

// ---- Review picture ----

struct Tile {
    // Both pointers are borrowed, from the layout and from the table being built.
    const PlacedFrame* placed;
    const assets::ShapeEntryData* entry;
    int x = 0, y = 0;
};

constexpr int kPad = 6, kLabel = 14, kRowWidth = 1400;

void paintTile(cairo_t* cr, const Tile& t) {
    const PlacedFrame& p = *t.placed;
    scoped(cr, [&] {
        cairo_translate(cr, t.x, t.y + kLabel);
        cairo_rectangle(cr, 0, 0, p.w, p.h);
        setColor(cr, Color::hex("#50505a"));
        cairo_fill(cr);
        // The clip is confined to the painter's drawing, so a shape that reaches slightly past the
        // frame still shows in full.
        scoped(cr, [&] {
            cairo_rectangle(cr, 0, 0, p.w, p.h);
            cairo_clip(cr);
            cairo_new_path(cr);
            findPainter(p.item->painter)->paint(cr, frameFor(p));
        });
        // Fixture coordinates are about the centre, so the origin moves there before they are
        // drawn.
        cairo_translate(cr, p.w / 2.0, p.h / 2.0);
        for (const assets::ShapeFixtureData& f : t.entry->fixtures) {
            cairo_new_path(cr);
            // A radius marks a circle; polygon fixtures leave it unset.
            if (f.radius) {
                cairo_arc(cr, 0, 0, *f.radius, 0, 2 * 3.14159265358979323846);
            } else {
                for (std::size_t i = 0; i < f.poly.size(); i += 2) cairo_line_to(cr, f.poly[i], f.poly[i + 1]);
                cairo_close_path(cr);
            }
            stroke(cr, f.sensor ? Color::hex("#ff40ff") : Color::hex("#00ff00"), 1);
        }
    });
    text(cr, t.entry->name, t.x + std::max(p.w, 90) / 2.0, t.y + kLabel / 2.0, 10, Color::hex("#ffffff"),
         std::max(p.w, 90));
}

bool writeReview(const std::string& path, const std::vector<Tile>& placedTiles) {
    std::vector<Tile> tiles = placedTiles;
    int x = kPad, y = kPad, rowH = 0, width = 0;
    for (Tile& t : tiles) {
        const int w = std::max(t.placed->w, 90), h = t.placed->h + kLabel;
        // Starts a new row when the tile would pass the limit: at x = 1300 a tile 100 wide needs
        // 1406. The second test lets a tile too wide for any row stand alone rather than wrap
        // again.
        if (x + w + kPad > kRowWidth && x > kPad) {
            x = kPad;
            y += rowH + kPad;
            rowH = 0;
        }
        t.x = x;
        t.y = y;
        x += w + kPad;
        rowH = std::max(rowH, h);
        // x already includes the padding after the tile, so the picture keeps a right margin.
        width = std::max(width, x);
    }
    cairo_surface_t* out = newSurface(width, y + rowH + kPad);
    cairo_t* cr = cairo_create(out);
    setColor(cr, Color::hex("#202028"));
    cairo_paint(cr);
    for (const Tile& t : tiles) paintTile(cr, t);
    cairo_destroy(cr);
    const bool ok = writePng(out, path);
    cairo_surface_destroy(out);
    return ok;
}

bool buildTable(const TraceJob& job, const OutputDirs& dirs) {
    const VariantLayout* src = job.source();
    const std::string module = shapeModules(job.spec)[job.high ? 1 : 0];
    if (!src) return fail(job.error, module + ": sheet " + job.spec.sheet + " lacks the variant it is traced on");
    assets::ShapeTableData table;
    for (const ShapeEntrySpec& e : job.spec.entries) {
        auto entry = traceEntry(job, *src, e);
        if (!entry) return false;
        table.entries.push_back(std::move(*entry));
    }
    const std::string text = assets::formatShapes(table);
    std::string why;
    // The text is parsed again before it is written, so a table the reader would refuse leaves no
    // file.
    if (!assets::parseShapes(text, &why)) return fail(job.error, module + ": written text does not read back: " + why);
    std::vector<Tile> tiles;
    // Pointers into table.entries are taken only now that it is complete, because a later
    // push_back could move them. findFrame cannot return null here, as traceEntry found the same
    // names.
    for (const assets::ShapeEntryData& e : table.entries) tiles.push_back({findFrame(*src, e.name), &e});
    if (!writeText(dirs.resources + "/" + module + ".shapes", text) ||
        !writeReview(dirs.review + "/" + module + ".png", tiles))
        return fail(job.error, module + ": could not write its files");
    std::printf("%s: %zu entries traced on %s%s\n", module.c_str(), table.entries.size(), job.spec.sheet.c_str(),
                src->variant->suffix.c_str());
    return true;
}

} // namespace

// buildTable picks from this by index, 0 for base and 1 for high, so the order matters.
std::vector<std::string> shapeModules(const ShapeTableSpec& spec) { return {spec.table, spec.table + "@15x"}; }

bool buildShapes(const Manifest& manifest, const std::vector<ShapeTableSpec>& specs, const OutputDirs& dirs,
                 std::string* error) {
    std::map<std::string, SheetLayout> layouts;
    for (const ShapeTableSpec& spec : specs) {
        const SheetItem* sheet = manifest.sheet(spec.sheet);
        if (!sheet) return fail(error, "shape table " + spec.table + ": no sheet " + spec.sheet + " in the manifest");
        // Tables on the same sheet share one layout. The layout points into the manifest's sheet,
        // which must stay in place meanwhile.
        if (!layouts.count(spec.sheet)) {
            layouts[spec.sheet] = layoutSheet(*sheet, error);
            // No variants is how layoutSheet signals failure; it has already set the error.
            if (layouts[spec.sheet].variants.empty()) return false;
        }
        for (bool high : {false, true})
            if (!buildTable({spec, layouts[spec.sheet], high, error}, dirs)) return false;
    }
    return true;
}

} // namespace assetgen
