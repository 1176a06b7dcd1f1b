#pragma once
// What a headless run of the game binary leaves behind, read back by the
// tests that play through it: whole files, and the key=value lines of the
// state files its `state` command writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TextLines.h"
#include "engine/files/Files.h"

namespace testsupport {

// The file's bytes; empty when it is not there (a run that never wrote it).
inline std::string readText(const std::filesystem::path& path) {
    return engine::files::readAll(path.string()).value_or("");
}

// The value of key in a state file's text; "<absent>" when it has none.
inline std::string stateValue(std::string_view state, std::string_view key) {
    for (const engine::text::Line& l : engine::text::lines(state))
        if (const std::optional<std::string_view> value = engine::text::keyValue(l.text, key)) return std::string(*value);
    return "<absent>";
}

} // namespace testsupport
