#pragma once
// The art a level check sees in a resource directory, read from its sheet
// descriptor and shape-table files, and the check tool over files.
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "leveldata/LevelCheck.h"

namespace assets {
class SheetDescriptor;
class ShapeTableModule;
} // namespace assets

namespace game::leveldata {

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

// The command-line tool: one line per problem on out, FILE as given. Exit
// status 0 without errors, 1 with errors, 2 when a file cannot be read.
int checkLevelFiles(const std::vector<std::string>& files, LevelArt& art, std::ostream& out);

} // namespace game::leveldata
