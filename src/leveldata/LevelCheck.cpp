/*
 * Checks a level text without building it, collecting problems instead of stopping at the first.
 * The text is read into records, every uuid is indexed, and then one Checker goes through the
 * records, testing rules, art and references against that index. The Checker also counts cameras
 * and caches catalogue lists across records, so a single instance has to serve the whole file. The
 * problems end up sorted by line, with those about the whole file last.
 */
#include "leveldata/LevelCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/TextLines.h"
#include "leveldata/LevelFormat.h"
#include "leveldata/RecordRules.h"
#include "leveldata/SceneryBuilders.h"
#include "leveldata/editorData.h"
#include "shell/LG.h"

namespace game::leveldata {
namespace {

using F = Field;

// Suffix of the second art variant: frames are looked for with and without it, shapes only with
// it.
constexpr const char* kHighRes = "@15x";

// 8-4-4-4 upper-case hexadecimal digits, "4" first in the third group.
bool wellFormedUuid(std::string_view id) {
    // 23 is 8+4+4+4 digits plus three dashes, which puts the dashes at 8, 13 and 18 and the third
    // group's first digit at 14.
    if (id.size() != 23) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return id[14] == '4';
}

// A text field that names something: set, and not "f" or "".
std::optional<std::string> named(const LevelRecord& record, Field f) {
    const std::string* text = record[f].asText();
    if (!text || text->empty() || *text == "f") return std::nullopt;
    return *text;
}

// Counts only pieces that are exactly two numbers: "10,20~x,5~7" gives 1, since "x" is no number
// and "7" has no second half.
int pathPoints(const std::string& path) {
    int points = 0;
    for (auto point : engine::text::split(path, "~")) {
        const auto xy = engine::text::split(point, ",");
        if (xy.size() == 2 && engine::text::toNumber(xy[0]) && engine::text::toNumber(xy[1])) ++points;
    }
    return points;
}

class Checker {
public:
    // Art and list are held by reference, so both must outlive the checker.
    Checker(LevelArt& art, std::vector<CheckProblem>& out) : art_(art), out_(out) {}

    void record(const LevelRecord& r, const std::map<std::string, int>& uuids);
    void error(int line, std::string text) { out_.push_back({line, false, std::move(text)}); }
    void warning(int line, std::string text) { out_.push_back({line, true, std::move(text)}); }
    int cameras() const { return cameras_; }

private:
    void frame(const LevelRecord& r, const std::string& sheet, const std::string& frameName);
    void shape(const LevelRecord& r, const std::string& table, const std::string& artName);
    void art(const LevelRecord& r, Kind kind);
    // The row of a kind, looked up once per list for the whole file.
    CatalogueRow row(const std::string& list, const std::string& name, NameMatch match = NameMatch::Equal);

    LevelArt& art_;
    std::vector<CheckProblem>& out_;
    editorData catalogue_;
    std::map<std::string, std::vector<CatalogueRow>> lists_;
    int cameras_ = 0;
};

void Checker::frame(const LevelRecord& r, const std::string& sheet, const std::string& frameName) {
    // A missing sheet ends the check, because its frames would only repeat the same fault. A
    // missing frame does not, so it can be reported once for each variant.
    for (const std::string& module : {sheet, sheet + kHighRes}) {
        if (!art_.hasSheet(module)) {
            error(r.line, "no image sheet \"" + shown(module) + "\"");
            return;
        }
        if (!art_.hasFrame(module, frameName)) error(r.line, "sheet \"" + shown(module) + "\" has no frame \"" + shown(frameName) + "\"");
    }
}

void Checker::shape(const LevelRecord& r, const std::string& table, const std::string& artName) {
    if (!art_.hasShape(table + kHighRes, artName))
        error(r.line, "shape table \"" + shown(table + kHighRes) + "\" has no shape \"" + shown(artName) + "\"");
}

// try_emplace reports fresh only the first time a list is named, so even a list that came back
// empty is not asked for again.
CatalogueRow Checker::row(const std::string& list, const std::string& name, NameMatch match) {
    auto [it, fresh] = lists_.try_emplace(list);
    if (fresh) it->second = catalogue_.getLevelObjests(list);
    return findKind(it->second, name, match);
}

// Which art a record needs depends on its kind, and the names come partly from the record and
// partly from its catalogue row. Kinds without a case here have no art to look up.
void Checker::art(const LevelRecord& r, Kind kind) {
    const std::string image = LG::cleanPng(r.text(F::image));
    const std::string name = r.text(F::name);
    switch (kind) {
        case Kind::Static: return frame(r, r.text(F::sheet), image);
        case Kind::Overlay:
            for (const char* scale : {"", kHighRes}) {
                const std::string file = overlayFile(r.text(F::image), scale);
                if (!art_.hasFile(file)) error(r.line, "overlay picture " + shown(file) + " not found");
            }
            return;
        case Kind::Widget:
            if (!row("widget", name).w)
                error(r.line, "no widget row named \"" + shown(name) + "\"");
            return;
        // The shape table is named by the catalogue row here, while a Dynamic record names its
        // own. In both cases a row with its own myShape needs no table entry.
        case Kind::Spawn: {
            frame(r, r.text(F::sheet), image);
            const CatalogueRow found = row("spawn objects", name);
            if (!found.w || !found.h) error(r.line, "no spawn row named \"" + shown(name) + "\"");
            if (found.name && !found.myShape && found.physicsSheet) shape(r, *found.physicsSheet, image);
            return;
        }
        case Kind::Dynamic: {
            frame(r, r.text(F::sheet), image);
            const CatalogueRow found = row(listFor(r.text(F::objType), r.text(F::data)), name);
            if (found.name && !found.myShape) shape(r, r.text(F::physicsSheet), image);
            return;
        }
        // The frame looked for is the image text with "1" added, so "rope" needs a frame "rope1".
        case Kind::Link:
            if (!row("link", name, NameMatch::Contains).name) error(r.line, "no link row named \"" + shown(name) + "\"");
            return frame(r, r.text(F::sheet), r.text(F::image) + "1");
        // The picture comes from the row, not from the record's image field; a row without one
        // leaves no frame to check.
        case Kind::Gear: {
            const CatalogueRow found = row("gears", name, NameMatch::Contains);
            if (!found.name) error(r.line, "no gear row named \"" + shown(name) + "\"");
            else if (found.image) frame(r, r.text(F::sheet), LG::cleanPng(*found.image));
            return;
        }
        default: return;
    }
}

void Checker::record(const LevelRecord& r, const std::map<std::string, int>& uuids) {
    // Lines under 61 values never become records, so this warning covers 61 to 93 values.
    if (r.valueCount < kWrittenFields)
        warning(r.line, "short line: " + std::to_string(r.valueCount) + " values of 94");
    // Both rules are asked with either value of their flag, and the first refusal stops the
    // search, so a record gets at most one error from this group.
    std::optional<std::string> refusal = recordRefusal(r, false);
    if (!refusal) refusal = recordRefusal(r, true);
    if (!refusal) refusal = shapeRefusal(r, false);
    if (!refusal) refusal = shapeRefusal(r, true);
    if (refusal) error(r.line, *refusal);
    const Kind kind = kindOf(r);
    if (kind != Kind::None) art(r, kind);
    // The count goes up only for camera records, because && skips the increment for other kinds;
    // each camera after the first is warned about.
    if (kind == Kind::Camera && ++cameras_ > 1) warning(r.line, "a second camera record: CAM is the last one");
    if (auto id = named(r, F::uuid)) {
        if (!wellFormedUuid(*id)) error(r.line, "malformed uuid \"" + shown(*id) + "\"");
        else if (auto first = uuids.find(*id); first != uuids.end() && first->second != r.line)
            error(r.line, "uuid " + *id + " repeats line " + std::to_string(first->second));
    }
    // Only lines that gave a record are in the map, so a target naming a skipped or refused line
    // is reported too.
    for (Field end : {F::targetA, F::targetB})
        if (auto target = named(r, end); target && !uuids.count(*target))
            error(r.line, std::string(fieldInfo(end).name) + " " + shown(*target) + " names no record");
    if (kind == Kind::Mover && pathPoints(r.text(F::isInterActive)) < 2)
        error(r.line, "the mover's path has fewer than 2 points");
    if (kind == Kind::Link && named(r, F::targetA) && !named(r, F::targetB))
        warning(r.line, "the link is held at end A only");
}

} // namespace

std::vector<CheckProblem> checkLevelText(std::string_view text, LevelArt& art) {
    std::vector<CheckProblem> out;
    const LevelText level = readLevelText(text);
    for (const LineProblem& p : level.problems) out.push_back({p.line, p.warning, p.text});
    // Every uuid by its first line, so a target may name a later record.
    std::map<std::string, int> uuids;
    for (const LevelRecord& r : level.records)
        if (auto id = named(r, F::uuid)) uuids.try_emplace(*id, r.line);
    Checker checker(art, out);
    for (const LevelRecord& r : level.records) checker.record(r, uuids);
    if (checker.cameras() == 0) out.push_back({0, false, "no camera record"});
    std::stable_sort(out.begin(), out.end(), [](const CheckProblem& a, const CheckProblem& b) {
        return (a.line == 0 ? 1 << 30 : a.line) < (b.line == 0 ? 1 << 30 : b.line);
    });
    return out;
}

std::string formatProblem(const std::string& file, const CheckProblem& problem) {
    std::string out = file;
    if (problem.line > 0) out += ":" + std::to_string(problem.line);
    out += problem.warning ? ": warning: " : ": error: ";
    return out + problem.text;
}

} // namespace game::leveldata
