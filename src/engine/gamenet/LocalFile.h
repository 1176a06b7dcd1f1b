#pragma once
// The local game network's file, apart from the provider so it is checked on
// its own:
//
//   spiritportal-gamenetwork 1
//   achievement <identifier> <percent>
//   score <leaderboard identifier> <best score>
//
// Identifiers must be in the catalogue; percents above 100 count as 100.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gamenet/GameNetwork.h"

namespace engine::gamenet {

inline constexpr double kFullPercent = 100;

struct LocalRecords {
    std::map<std::string, double> percents, scores;
};

struct LocalFileRead {
    bool known = false;  // the header is ours; without it nothing is read
    LocalRecords records;
    std::vector<std::pair<int, std::string>> skipped;  // line number, why
};

LocalFileRead readLocalFile(std::string_view text, const Catalogue& catalogue);
std::string formatLocalFile(const LocalRecords& records);

// The catalogue's entry of that identifier, or null.
const CatalogueEntry* findEntry(const std::vector<CatalogueEntry>& entries, std::string_view identifier);

} // namespace engine::gamenet
