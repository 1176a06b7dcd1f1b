/*
 * Moves the skill values between the save record and a staged copy, and works out what purchases
 * and the display make of them. A purchase either changes both the points and the thing bought or
 * changes nothing. The functions keep no state, so the caller owns the staging and decides when
 * writeStaging puts it back.
 */
#include "ingame/SkillStaging.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr double kBarWidth = 178;

long whole(const SaveField& f) {
    // Saved numbers are floored to whole ones, so 12.7 becomes 12. NaN and infinity become 0,
    // since converting them to long is undefined.
    const double v = f.num();
    return std::isfinite(v) ? static_cast<long>(std::floor(v)) : 0;
}

} // namespace

SkillStaging stagingFrom(const GlobalSaveRecord& rec) {
    SkillStaging s;
    s.points = whole(rec.skill_points);
    s.track = {whole(rec.skill_power), whole(rec.skill_speed), whole(rec.skill_time)};
    s.bombs = whole(rec.skill_bombs);
    return s;
}

void writeStaging(const SkillStaging& s, GlobalSaveRecord& rec) {
    rec.skill_points = s.points;
    rec.skill_power = s.track[0];
    rec.skill_speed = s.track[1];
    rec.skill_time = s.track[2];
    rec.skill_bombs = s.bombs;
}

bool buyStep(SkillStaging& s, int track) {
    // A reference into the staging, so the assignment below changes the track itself; at() throws
    // for an index outside 0 to 2.
    long& value = s.track.at(static_cast<std::size_t>(track));
    if (s.points < kStepCost || value >= kTrackMax) return false;
    s.points -= kStepCost;
    value = std::min(value + kTrackStep, kTrackMax);
    return true;
}

bool buyBomb(SkillStaging& s) {
    if (s.points < kBombCost) return false;
    s.points -= kBombCost;
    ++s.bombs;
    return true;
}

std::string trackText(long value) {
    // floor, also below 0: -5 shows -1, never a "-0".
    const long tenths = value >= 0 ? value / 10 : -((-value + 9) / 10);
    return std::to_string(tenths) + "/100";
}

double barX(double orgX, long value) {
    const long shown = std::clamp(value, 0L, kTrackMax);
    // The division is in floating point, so values off the grid move the bar by part of a step:
    // 370 gives orgX - 178 + 65.86, and 375 lies 0.89 further right.
    return orgX - kBarWidth + static_cast<double>(shown) / 10 * 1.78;
}

std::array<bool, 4> plusesWhiteByPoints(long points) {
    const bool step = points >= kStepCost;
    return {step, step, step, points >= kBombCost};
}

std::array<bool, 4> plusesWhite(long points, const std::array<long, kTrackCount>& savedTracks) {
    auto white = plusesWhiteByPoints(points);
    for (int i = 0; i < kTrackCount; ++i)
        if (savedTracks[i] >= kTrackMax) white[i] = false;
    return white;
}

} // namespace game
