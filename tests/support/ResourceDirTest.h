#pragma once
// A resource directory of its own per test case, holding the files the test
// writes into it, and a TestApp configuration that reads from it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/harness/TestApp.h"
#include "engine/modules/Module.h"
#include "support/TempDir.h"

namespace testsupport {

class ResourceDirTest : public ::testing::Test {
protected:
    void write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }

    TempDir dir_;
    engine::TestAppConfig cfg_{.resourceDir = dir_.path()};
    engine::ModuleRegistry modules_;
};

} // namespace testsupport
