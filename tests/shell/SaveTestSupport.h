#pragma once
// A fresh game on files of its own, for the save tests; helpers that build
// save files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "shell/SaveFormat.h"
#include "shell/SaveRecords.h"
#include "shell/base64.h"
#include "support/FreshGame.h"

namespace savetest {

class SaveDirTest : public ::testing::Test, public testsupport::FreshGameOnOwnFiles {
protected:
    void put(std::string_view name, std::string_view text) {
        std::filesystem::create_directories(docs());
        std::ofstream(doc(name), std::ios::binary) << text;
    }
    std::optional<std::string> get(std::string_view name) const {
        std::ifstream in(doc(name), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    engine::LogCapture log_;
};

// One line of a save file: the fields joined by "|", encoded, LF-ended.
inline std::string line(const std::vector<std::string>& fields) {
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) joined += (i ? "|" : "") + fields[i];
    return game::base64::enc(joined) + "\n";
}

// Fresh records in which `marker` shows the source: skill_points of the
// global record, bestHighScore of every level record.
struct MarkedSave {
    game::SaveList<game::GlobalSaveRecord> global;
    game::EpisodeSaves episodes;
};
inline MarkedSave markedSave(double marker) {
    MarkedSave s;
    game::GlobalSaveRecord r = game::GlobalSaveRecord::fresh();
    r.skill_points = marker;
    s.global.push_back(r);
    for (int e = 1; e <= game::kSavedEpisodes; ++e)
        for (int l = 1; l <= game::kSavedLevels; ++l) {
            game::LevelSaveRecord level = game::LevelSaveRecord::fresh(e, l);
            level.bestHighScore = marker;
            s.episodes[std::to_string(e)].push_back(level);
        }
    return s;
}

// The 91 lines of a whole save marked with `marker`.
inline std::vector<std::string> markedLines(double marker) {
    const MarkedSave s = markedSave(marker);
    const std::string file = game::formatSaveFile(s.global, s.episodes);
    std::vector<std::string> lines;
    for (std::string_view l : game::splitSaveText(file, '\n'))
        lines.push_back(std::string(l) + "\n");
    return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l;
    return out;
}

inline std::string markedFile(double marker) { return joinLines(markedLines(marker)); }

// The fields of a fresh global record as they are written.
inline std::vector<std::string> freshGlobalTexts() {
    return {"1", "1", "0", "0", "1", "1", "0", "0", "0", "0", "0", "0", "0", "1", "1", "1",
            "1", "1", "0", "0", "0", "0", "1", "0", "1", "0", "0", "0", "1", "0", "0", "0"};
}

// A level record's fields: its key and level, the rest 0.
inline std::vector<std::string> freshLevelTexts(const std::string& key, const std::string& level) {
    std::vector<std::string> f(game::LevelSaveRecord::kFieldCount, "0");
    f[0] = key;
    f[1] = level;
    return f;
}

} // namespace savetest
