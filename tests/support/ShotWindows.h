#pragma once
// What the picture tests share: the two window sizes they draw at, the folder
// SP_SCREENSHOTS names (unset: the tests skip), and one file name per picture
// and size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

struct Window {
    int w, h;
    std::string size() const { return std::to_string(w) + "x" + std::to_string(h); }
};

inline auto shotWindows() { return ::testing::Values(Window{480, 320}, Window{960, 640}); }
inline std::string shotWindowName(const ::testing::TestParamInfo<Window>& w) { return w.param.size(); }

// The pictures' folder, made; none when SP_SCREENSHOTS is unset.
inline std::optional<std::string> screenshotsDir() {
    const char* dir = std::getenv("SP_SCREENSHOTS");
    if (!dir) return std::nullopt;
    std::filesystem::create_directories(dir);
    return std::string(dir);
}

inline std::string shotFile(const std::string& dir, const std::string& name, const Window& w) {
    return dir + "/" + name + "-" + w.size() + ".png";
}

} // namespace testsupport
