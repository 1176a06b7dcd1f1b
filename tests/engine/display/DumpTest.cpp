#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/display/Dump.h"
#include "engine/display/Text.h"
#include "engine/harness/TestApp.h"

namespace {

// A script reads the status lines back from the dump: the content comes last
// on the line, after any note, with quotes, backslashes and breaks escaped.
TEST(DisplayDump, TextsEndTheirLineWithTheirContent) {
    engine::TestApp app;
    auto group = engine::display::newGroup();
    const struct {
        const char* text;
        const char* written;
    } rows[] = {{"MODE", "text=\"MODE\""}, {"", "text=\"\""}, {"say \"hi\"", "text=\"say \\\"hi\\\"\""},
                {"a\\b", "text=\"a\\\\b\""}, {"one\ntwo", "text=\"one\\ntwo\""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        auto t = engine::display::newText(r.text, 0, 0, "Helvetica", 10, group);
        const std::string dump = engine::display::dumpTree(*t, [](const engine::DisplayObject&) { return " body=static"; });
        const std::string want = std::string(" body=static ") + r.written + "\n";
        ASSERT_GE(dump.size(), want.size());
        EXPECT_EQ(dump.substr(dump.size() - want.size()), want);
        t->removeSelf();
    }
    EXPECT_EQ(engine::display::dumpTree(*group).find("text="), std::string::npos) << "groups have none";
}

} // namespace
