#pragma once
// The skill screen's staged copies of the save record's skill fields, and the
// rules for buying into them. Buys change only the staging; a confirm writes it
// back to the save record (never to the file).
#include <array>
#include <string>

#include "shell/SaveRecords.h"

namespace game {

inline constexpr int kTrackCount = 3;  // power, speed, time
inline constexpr long kTrackMax = 1000, kTrackStep = 10, kStepCost = 10, kBombCost = 100;

struct SkillStaging {
    long points = 0;
    std::array<long, kTrackCount> track{};  // power, speed, time: 0 to 1000
    long bombs = 0;

    bool operator==(const SkillStaging&) const = default;
};

SkillStaging stagingFrom(const GlobalSaveRecord& rec);
// Writes all five values into the record.
void writeStaging(const SkillStaging& s, GlobalSaveRecord& rec);

// A track step: false (nothing changed) when fewer than 10 points are left or
// the track is full. A track that a bad save left off the step grid stops at 1000.
bool buyStep(SkillStaging& s, int track);
// A bomb: false when fewer than 100 points are left; bombs have no limit.
bool buyBomb(SkillStaging& s);

// "37/100" for 370; values off the grid show their whole tenths.
std::string trackText(long value);
// The bar fill's x: orgX at 1000, orgX - 178 at 0, 1.78 points a step.
double barX(double orgX, long value);

// The plus colours of updateStats: by the points (pluses 1 to 3 need 10,
// plus 4 needs 100), then grey for a saved track at 1000.
std::array<bool, 4> plusesWhiteByPoints(long points);
std::array<bool, 4> plusesWhite(long points, const std::array<long, kTrackCount>& savedTracks);

} // namespace game
