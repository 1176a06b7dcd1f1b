/*
 * Checks the small core helpers one by one: number formatting, UTF-8 counting and cutting, the
 * seeded random generator and log capture. The tests share no state, and most walk a table of
 * inputs and expected results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"

using namespace engine;

// Fourteen significant digits hide the error in 0.1 + 0.1 + 0.1, and a number with fifteen digits
// before the point turns to exponent form and loses its last one.
TEST(NumText, FormatsLikePrintfG14) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1000, "1000"},  {0.1 + 0.1 + 0.1, "0.3"}, {1e20, "1e+20"}, {-0.0, "-0"},
        {2.5, "2.5"},    {123456789012345.0, "1.2345678901234e+14"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(numToText(c.value), c.text) << c.value;
    // Searched for rather than compared, since the text may carry a sign.
    EXPECT_EQ(numToText(std::nan("")).find("nan") != std::string::npos, true);
}

TEST(Utf8, CountsAndCutsInCharacters) {
    const std::string s = "aé中😀";  // 1, 2, 3 and 4 bytes
    EXPECT_EQ(utf8::len(s), 4u);
    // Positions count characters from 1 and include both ends. Negative ones count back from the
    // end, a start past the end position gives an empty string, and 0 to 99 is cut to what is
    // there.
    EXPECT_EQ(utf8::sub(s, 2, 3), "é中");
    EXPECT_EQ(utf8::sub(s, -2), "中😀");
    EXPECT_EQ(utf8::sub(s, 3, 2), "");
    EXPECT_EQ(utf8::sub(s, 0, 99), s);
    EXPECT_EQ(utf8::codepoint(s, 1), U'a');
    EXPECT_EQ(utf8::codepoint(s, 4), U'\U0001F600');
    // One past the last character gives 0 rather than a fault.
    EXPECT_EQ(utf8::codepoint(s, 5), 0u);
    for (char32_t cp : {U'a', U'é', U'中', U'\U0001F600'}) EXPECT_EQ(utf8::codepoint(utf8::fromCodepoint(cp)), cp);
}

TEST(Utf8, BadBytesCountAsOneReplacementEach) {
    const struct {
        std::string text;
        std::size_t len;
    } cases[] = {
        {"\xff", 1},          // never valid
        {"a\xc3", 2},         // truncated at the end
        {"\xc3(", 2},         // bad continuation
        {"\xc0\xaf", 2},      // overlong
        {"\xed\xa0\x80", 3},  // surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::len(c.text), c.len) << c.text;
        // The replacement comes last except for the bad continuation, where only the first byte is
        // replaced and the bracket after it is read as itself.
        EXPECT_EQ(utf8::decode(c.text).back() == utf8::kReplacement || utf8::decode(c.text).back() == U'(', true);
    }
    // Surrogates have no UTF-8 form of their own, so the replacement is encoded instead.
    EXPECT_EQ(utf8::fromCodepoint(0xD800), utf8::fromCodepoint(utf8::kReplacement));
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int k = 0; k < 100; ++k) {
        const auto x = a.next();
        // a and b must be drawn in step: one extra draw from either would shift its sequence
        // against the other.
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
    std::set<long> seen;
    for (int k = 0; k < 2000; ++k) {
        // One argument means 1 to that number, both ends included; two give the ends themselves.
        // uniform() can reach 0 but not 1.
        const long r = a.random(6);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 6);
        seen.insert(r);
        const long q = a.random(-2, 2);
        ASSERT_GE(q, -2);
        ASSERT_LE(q, 2);
        const double u = a.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    // 2000 draws make a missing face all but impossible, and the fixed seed makes the run
    // repeatable.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Log, CaptureSeesLines) {
    LogQuiet quiet;
    LogCapture cap;
    log("File doesn't exist");
    EXPECT_TRUE(cap.contains("doesn't exist"));
    // The capture receives the line even with LogQuiet in force.
    ASSERT_EQ(cap.lines().size(), 1u);
}
