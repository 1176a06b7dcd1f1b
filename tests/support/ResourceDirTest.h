#pragma once
// A resource directory of its own per test case, holding the files the test
// writes into it, and a TestApp configuration that reads from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/harness/TestApp.h"
#include "engine/modules/Module.h"

namespace testsupport {

class ResourceDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("sp_res_" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        cfg_.resourceDir = dir_.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }

    std::filesystem::path dir_;
    engine::TestAppConfig cfg_;
    engine::ModuleRegistry modules_;
};

} // namespace testsupport
