#pragma once
// The command line of spiritportal.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::string script;
    std::optional<std::uint64_t> seed;
    std::string documentsDir;
    std::string resourceDir;
    int windowWidth = 960, windowHeight = 640;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

} // namespace engine
