#pragma once
// The game's trace: one recorder per game context, off unless a test or
// --trace turns it on. Each line is a frame time, a kind ("screen", "sound",
// "achievement", "level") and a text; with a file, every line is also
// written there as "TIME KIND TEXT".
#include <cstdio>
#include <string>
#include <vector>

#include "engine/modules/Module.h"

namespace game {

struct TraceLine {
    double time = 0;
    std::string kind, text;
};

class Trace : public engine::Module {
public:
    static constexpr const char* kName = "trace";

    void turnOn() { on_ = true; }
    // Turns it on and writes each line to path too; false when it cannot be opened.
    bool writeTo(const std::string& path);
    bool isOn() const { return on_; }

    void add(const std::string& kind, const std::string& text);
    const std::vector<TraceLine>& lines() const { return lines_; }
    void onUnload() override;
    ~Trace() override;

private:
    bool on_ = false;
    std::vector<TraceLine> lines_;
    std::FILE* file_ = nullptr;
};

// Adds a line when this context's trace is on (it is never loaded for that).
void trace(const std::string& kind, const std::string& text);

} // namespace game
