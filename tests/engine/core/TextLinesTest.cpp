#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TextLines.h"

using namespace engine::text;

namespace {
std::vector<std::string> texts(std::string_view text) {
    std::vector<std::string> out;
    for (const Line& l : lines(text)) out.emplace_back(l.text);
    return out;
}
std::vector<std::string> strings(const std::vector<std::string_view>& v) { return {v.begin(), v.end()}; }
} // namespace

TEST(TextLines, NumbersLinesAndDropsOneCarriageReturn) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\r\n", {"a\r"}},
        {"\n\n", {"", ""}},
        {"x\ry\n", {"x\ry"}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(c.text), c.lines) << c.text;
    LineReader reader("one\ntwo\n");
    EXPECT_EQ(reader.number(), 0);
    EXPECT_EQ(reader.next()->number, 1);
    const auto second = reader.next();
    EXPECT_EQ(second->number, 2);
    EXPECT_EQ(reader.number(), 2);
    EXPECT_FALSE(reader.next());
}

TEST(TextLines, WordsAndSplit) {
    EXPECT_EQ(strings(words("  a\tbb   c ")), (std::vector<std::string>{"a", "bb", "c"}));
    EXPECT_TRUE(words(" \t ").empty());
    const struct {
        const char* text;
        const char* sep;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a|b|c", "|", {"a", "b", "c"}}, {"|a|b", "|", {"a", "b"}}, {"a|b|", "|", {"a", "b"}},
        {"a||b", "|", {"a", "", "b"}},  {"||", "|", {""}},          {"", "|", {}},
        {"abc", "", {"abc"}},           {"1,2~3,4", "~", {"1,2", "3,4"}},
    };
    for (const auto& c : cases) EXPECT_EQ(strings(split(c.text, c.sep)), c.pieces) << c.text;
}

TEST(TextLines, NumbersAreFiniteDecimalText) {
    const struct {
        const char* word;
        std::optional<double> value;
    } cases[] = {
        {"0", 0.0},       {"-12", -12.0},   {"+3", 3.0},         {"2.5", 2.5},       {".5", 0.5},
        {"5.", 5.0},      {"1e-05", 1e-05}, {"2.5e+20", 2.5e20}, {"-1E3", -1000.0},  {"", std::nullopt},
        {"-", std::nullopt},   {".", std::nullopt},    {"nan", std::nullopt}, {"inf", std::nullopt},
        {"1e999", std::nullopt}, {"0x1A", std::nullopt}, {"1e", std::nullopt},  {"1 ", std::nullopt},
        {"f", std::nullopt},   {"--1", std::nullopt},  {"1e+", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(toNumber(c.word), c.value) << c.word;
    EXPECT_EQ(toInt("42"), 42);
    EXPECT_EQ(toInt("-7"), -7);
    EXPECT_FALSE(toInt("4.2"));
    EXPECT_FALSE(toInt("+1"));
    EXPECT_FALSE(toInteger<unsigned short>("70000"));

    double d = 9;
    EXPECT_TRUE(readNumber("+1.5", d));
    EXPECT_EQ(d, 1.5);
    EXPECT_FALSE(readNumber("inf", d));
    EXPECT_EQ(d, 1.5) << "a refused word leaves the value as it was";
    long n = 9;
    EXPECT_FALSE(readNumber("1.5", n)) << "an integer type takes whole numbers only";
    EXPECT_EQ(n, 9);
}

TEST(TextLines, KeyValueAndLineError) {
    EXPECT_EQ(keyValue("id=7", "id"), "7");
    EXPECT_EQ(keyValue("id=", "id"), "");
    EXPECT_FALSE(keyValue("idx=7", "id"));
    EXPECT_FALSE(keyValue("id", "id"));
    EXPECT_EQ(lineError(3, "bad"), "line 3: bad");
}
