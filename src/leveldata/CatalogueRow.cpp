/*
 * Resolves a catalogue name into one row by laying the matching rows over each other, and picks
 * the list to search. findKind starts from a row with no columns and passes each hit to mergeInto,
 * so list order decides which value wins. Nothing here keeps state between calls.
 */
#include "leveldata/CatalogueRow.h"

namespace game::leveldata {
namespace {

template <class T>
void take(std::optional<T>& into, const std::optional<T>& from) {
    if (from) into = from;
}

} // namespace

std::optional<Rgb> CatalogueRow::tint() const {
    // A colour held as a name, such as a wisp's "blue", is the variant's other alternative and
    // gives nullopt, just as an absent colour does.
    if (color)
        if (const Rgb* rgb = std::get_if<Rgb>(&*color)) return *rgb;
    return std::nullopt;
}

void mergeInto(CatalogueRow& into, const CatalogueRow& from) {
    // The loops are split by column type because a braced list of member pointers needs one common
    // type. A new column must be added to the loop of its type, or merging silently drops it.
    for (auto m : {&CatalogueRow::name, &CatalogueRow::type, &CatalogueRow::image, &CatalogueRow::sheet,
                   &CatalogueRow::physicsSheet, &CatalogueRow::physicType, &CatalogueRow::Cmode, &CatalogueRow::AI,
                   &CatalogueRow::isSound, &CatalogueRow::data, &CatalogueRow::myShape, &CatalogueRow::ApivotImage,
                   &CatalogueRow::BpivotImage, &CatalogueRow::spawnType, &CatalogueRow::mode})
        take(into.*m, from.*m);
    for (auto m : {&CatalogueRow::w, &CatalogueRow::h, &CatalogueRow::myHealth, &CatalogueRow::myValue,
                   &CatalogueRow::mydensity, &CatalogueRow::myfriction, &CatalogueRow::mybounce,
                   &CatalogueRow::ApivotW, &CatalogueRow::ApivotH, &CatalogueRow::BpivotW, &CatalogueRow::BpivotH,
                   &CatalogueRow::top_limit_L, &CatalogueRow::top_limit_R, &CatalogueRow::btm_limit_L,
                   &CatalogueRow::btm_limit_R, &CatalogueRow::cgroup, &CatalogueRow::density,
                   &CatalogueRow::friction, &CatalogueRow::bounce, &CatalogueRow::r, &CatalogueRow::g,
                   &CatalogueRow::b, &CatalogueRow::seg, &CatalogueRow::TimeFreezeValue})
        take(into.*m, from.*m);
    for (auto m : {&CatalogueRow::iHasPhysics, &CatalogueRow::isReset, &CatalogueRow::frames, &CatalogueRow::canBreak,
                   &CatalogueRow::ignoreCannon})
        take(into.*m, from.*m);
    take(into.color, from.color);
}

CatalogueRow findKind(const std::vector<CatalogueRow>& list, std::string_view name, NameMatch match) {
    CatalogueRow merged;
    if (name.empty()) return merged;
    for (const CatalogueRow& row : list) {
        if (!row.name) continue;
        const bool hit = match == NameMatch::Equal ? *row.name == name : row.name->find(name) != std::string::npos;
        // With w=10, h=5 in the first hit and w=20 in the second, the result has w=20, h=5.
        if (hit) mergeInto(merged, row);
    }
    return merged;
}

std::string listFor(std::string_view objType, std::string_view data) {
    // One character, such as the "f" that stands for an unset field, does not count as a list
    // name.
    if (data.size() > 1) return std::string(data);
    if (objType == "spinners") return "spinners";
    if (objType == "dynamic") return "dynamic";
    return "s_objects_ep1";
}

} // namespace game::leveldata
