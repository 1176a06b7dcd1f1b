#pragma once
// A fresh directory of its own for one test, made by mkdtemp so that two
// checkouts (or two ctest processes) testing at once never share one, and
// removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "sp-test-XXXXXX").string();
        if (mkdtemp(templ.data())) path_ = templ;
        else ADD_FAILURE() << "mkdtemp failed for " << templ;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace testsupport
