/*
 * Writes each line to stdout unless a quiet scope is open, and copies it to the captures alive at
 * that moment. Both scope classes work by changing function-local statics in their constructors
 * and destructors, so their effect ends with the object.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
// One thread runs the game, so plain statics suffice for the sink list.
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
// A depth instead of a flag lets scopes nest: two of them give 1, 2, 1, 0, and output resumes at
// 0.
int& quietDepth() {
    static int depth = 0;
    return depth;
}
} // namespace

void log(std::string_view line) {
    if (quietDepth() == 0) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    for (LogCapture* c : captures()) c->lines_.emplace_back(line);
}

LogCapture::LogCapture() { captures().push_back(this); }
LogCapture::~LogCapture() { std::erase(captures(), this); }

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

LogQuiet::LogQuiet() { ++quietDepth(); }
LogQuiet::~LogQuiet() { --quietDepth(); }

} // namespace engine
