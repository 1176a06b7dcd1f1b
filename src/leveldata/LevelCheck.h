#pragma once
// The level check: everything in a level file that the reader or a builder
// would refuse, or that would leave the level broken, found without building
// it. Errors: refused lines and records, kinds no builder takes, art missing
// in either art variant (frames, overlay pictures, shapes), malformed or
// repeated uuids, targets that name no record, mover paths of fewer than two
// points, and a file without a camera. Warnings: short lines, a second camera,
// a link held at end A only.
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace assets {
class SheetDescriptor;
class ShapeTableModule;
} // namespace assets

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

// The art of a resource directory, read from its descriptor and shape files.
class ResourceArt : public LevelArt {
public:
    explicit ResourceArt(std::string resourceDir);
    ~ResourceArt() override;
    bool hasSheet(const std::string& module) override;
    bool hasFrame(const std::string& module, const std::string& frame) override;
    bool hasShape(const std::string& table, const std::string& art) override;
    bool hasFile(const std::string& file) override;

private:
    std::string read(const std::string& file, bool& found) const;

    std::string dir_;
    std::map<std::string, std::shared_ptr<assets::SheetDescriptor>> sheets_;
    std::map<std::string, std::shared_ptr<assets::ShapeTableModule>> shapes_;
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

// The command-line tool: one line per problem on out, FILE as given. Exit
// status 0 without errors, 1 with errors, 2 when a file cannot be read.
int checkLevelFiles(const std::vector<std::string>& files, LevelArt& art, std::ostream& out);

} // namespace game::leveldata
