#pragma once
// The level check: everything in a level file that the reader or a builder
// would refuse, or that would leave the level broken, found without building
// it. Errors: refused lines and records, kinds no builder takes, art missing
// in either art variant (frames, overlay pictures, shapes), malformed or
// repeated uuids, targets that name no record, mover paths of fewer than two
// points, and a file without a camera. Warnings: short lines, a second camera,
// a link held at end A only.
#include <string>
#include <string_view>
#include <vector>

namespace game::leveldata {

// The art a level may name, as the check sees it.
class LevelArt {
public:
    virtual ~LevelArt() = default;
    // A sheet variant by module name ("is_lm_creatures@15x") and a frame of it.
    virtual bool hasSheet(const std::string& module) = 0;
    virtual bool hasFrame(const std::string& module, const std::string& frame) = 0;
    // A shape-table variant ("col_creatures@15x") holding an art name.
    virtual bool hasShape(const std::string& table, const std::string& art) = 0;
    // A loose file of the resource directory (an overlay picture).
    virtual bool hasFile(const std::string& file) = 0;
};

struct CheckProblem {
    int line = 0;  // 0: the whole file
    bool warning = false;
    std::string text;
};

// The problems of one level text, by line.
std::vector<CheckProblem> checkLevelText(std::string_view text, LevelArt& art);

// "FILE:LINE: error: TEXT", or "FILE: error: TEXT" for the whole file.
std::string formatProblem(const std::string& file, const CheckProblem& problem);

} // namespace game::leveldata
