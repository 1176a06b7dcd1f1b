#pragma once
// Plain log lines: no level, no time stamp. Lines go to stdout and, while a
// LogCapture is alive, into its buffer too, so tests can assert on them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void log(std::string_view line);

// Collects every line logged while it lives (nested captures each see all lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void log(std::string_view line);
    std::vector<std::string> lines_;
};

// Silences stdout for the log while alive (captures still record); used by
// tests and benchmarks that log on purpose.
class LogQuiet {
public:
    LogQuiet();
    ~LogQuiet();
    LogQuiet(const LogQuiet&) = delete;
    LogQuiet& operator=(const LogQuiet&) = delete;
};

} // namespace engine
