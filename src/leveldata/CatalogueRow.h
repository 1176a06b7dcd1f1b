#pragma once
// One kind of object in the catalogue: named columns, each absent unless the
// row carries it (absent is not 0, "" or false), and the builders' three-step
// lookup: choose the list, match rows by name, merge the matches in list order.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game::leveldata {

struct Rgb {
    double r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A decor tint, or a wisp's colour name ("blue", "green", "yellow").
using RowColor = std::variant<Rgb, std::string>;

struct CatalogueRow {
    std::optional<std::string> name, type, image, sheet, physicsSheet, physicType, Cmode, AI, isSound, data, myShape;
    std::optional<double> w, h, myHealth, myValue, mydensity, myfriction, mybounce;
    std::optional<bool> iHasPhysics, isReset, frames, canBreak, ignoreCannon;
    std::optional<RowColor> color;
    // Link rows.
    std::optional<std::string> ApivotImage, BpivotImage;
    std::optional<double> ApivotW, ApivotH, BpivotW, BpivotH, top_limit_L, top_limit_R, btm_limit_L, btm_limit_R;
    // Widget rows.
    std::optional<double> cgroup, density, friction, bounce;
    // Background-colour rows.
    std::optional<double> r, g, b;
    // Curve rows; gems.
    std::optional<double> seg, TimeFreezeValue;
    // Copied by the editor onto a placed spawn.
    std::optional<std::string> spawnType, mode;

    // The row's tint, when its colour is one.
    std::optional<Rgb> tint() const;
    bool operator==(const CatalogueRow&) const = default;
};

// Every column `from` carries replaces the same column of `into`.
void mergeInto(CatalogueRow& into, const CatalogueRow& from);

enum class NameMatch { Equal, Contains };

// Steps 2 and 3 of the lookup in one list: the rows whose name equals (or
// contains, as plain text) the given name, merged in list order. An empty
// name matches nothing; no match gives a row with every column absent.
CatalogueRow findKind(const std::vector<CatalogueRow>& list, std::string_view name, NameMatch match);

// Step 1 for the static and dynamic builders: the list a record's data names
// when it is longer than one character, else the kind's default list.
std::string listFor(std::string_view objType, std::string_view data);

} // namespace game::leveldata
