// Feeds the headless script reader any bytes and checks what a script it
// accepts promises the runner: commands in time order, known verbs, finite
// non-negative times, output files that stay in the script's directory, and
// an error that names a line of the text.
#include <cmath>
#include <string>

#include "FuzzCheck.h"
#include "engine/app/Script.h"

using fuzzcheck::require;

namespace {

bool knownVerb(const std::string& v) {
    for (const char* known : {"tap", "touch", "key", "screenshot", "dump", "state", "tapobj", "alert", "quit",
                              "suspend", "resume", "exit"})
        if (v == known) return true;
    return false;
}

bool plainRelative(const std::string& path) {
    return !path.empty() && path.front() != '/' && path != ".." && path.find("../") != 0 &&
           path.find("/../") == std::string::npos && !(path.size() >= 3 && path.ends_with("/.."));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzzcheck::text(data, size));
    const engine::ParsedScript script = engine::parseScript(text);
    if (!script.error.empty()) {
        require(script.commands.empty());
        require(script.error.starts_with("line "));
        const int line = std::stoi(script.error.substr(5));
        require(line >= 1 && line <= fuzzcheck::lineCount(text));
        return 0;
    }
    double previous = 0;
    for (const engine::ScriptCommand& c : script.commands) {
        require(std::isfinite(c.at) && c.at >= previous);
        previous = c.at;
        require(knownVerb(c.verb));
        require(std::isfinite(c.x) && std::isfinite(c.y));
        require(c.numTaps >= 1);
        if (c.verb == "screenshot" || c.verb == "dump" || c.verb == "state") require(plainRelative(c.arg));
        if (c.verb == "alert") require(c.id >= 1);
        require(c.line >= 1 && c.line <= fuzzcheck::lineCount(text));
    }
    return 0;
}
