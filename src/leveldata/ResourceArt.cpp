/*
 * Answers what art a resource directory holds by parsing its descriptor and shape-table files on
 * first demand, and runs the level check over a list of files. Parsed modules stay in two maps
 * keyed by name, and a null entry records a file that gave nothing, so a failed read is not tried
 * again. checkLevelFiles hands the same art to the check of each level, so those maps serve the
 * whole run.
 */
#include "leveldata/ResourceArt.h"

#include <ostream>

#include "assets/ShapeTable.h"
#include "assets/SheetDescriptor.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"

namespace game::leveldata {

ResourceArt::ResourceArt(std::string resourceDir) : dir_(std::move(resourceDir)) {}
ResourceArt::~ResourceArt() = default;

std::string ResourceArt::read(const std::string& file, bool& found) const {
    found = false;
    if (!engine::files::isPlainName(file)) return {};
    auto text = engine::files::readAll(dir_ + "/" + file, engine::files::Mode::Text);
    found = text.has_value();
    return text.value_or("");
}

bool ResourceArt::hasSheet(const std::string& module) {
    // try_emplace leaves an existing entry alone, so the file is read just for the first question
    // about a module. A descriptor that turns up later is not noticed by this object.
    auto [it, fresh] = sheets_.try_emplace(module);
    if (fresh) {
        bool found = false;
        const std::string text = read(assets::descriptorFile(module), found);
        if (found) it->second = assets::SheetDescriptor::fromText(module, text);
    }
    return it->second != nullptr;
}

bool ResourceArt::hasFrame(const std::string& module, const std::string& frame) {
    // hasSheet must come first: it fills the entry dereferenced here. Frame number 0 means the
    // sheet has no such frame.
    return hasSheet(module) && sheets_[module]->frameNumber(frame) != 0;
}

bool ResourceArt::hasShape(const std::string& table, const std::string& art) {
    auto [it, fresh] = shapes_.try_emplace(table);
    if (fresh) {
        bool found = false;
        const std::string text = read(assets::shapesFile(table), found);
        if (found) it->second = assets::ShapeTableModule::fromText(table, text);
    }
    return it->second && it->second->data().find(art) != nullptr;
}

bool ResourceArt::hasFile(const std::string& file) {
    return engine::files::isPlainName(file) && engine::files::exists(dir_ + "/" + file);
}

int checkLevelFiles(const std::vector<std::string>& files, LevelArt& art, std::ostream& out) {
    // The art loaders log what they refuse; the problems say it in their own words.
    engine::LogQuiet quiet;
    bool errors = false, unreadable = false;
    for (const std::string& file : files) {
        const auto text = engine::files::readAll(file, engine::files::Mode::Binary);
        if (!text) {
            out << formatProblem(file, {0, false, "cannot be read"}) << '\n';
            unreadable = true;
            continue;
        }
        for (const CheckProblem& p : checkLevelText(*text, art)) {
            out << formatProblem(file, p) << '\n';
            errors = errors || !p.warning;
        }
    }
    // An unreadable file outranks errors: one unreadable file and one with errors give 2, while
    // warnings alone give 0.
    return unreadable ? 2 : errors ? 1 : 0;
}

} // namespace game::leveldata
