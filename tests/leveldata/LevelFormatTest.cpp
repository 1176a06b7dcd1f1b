#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "leveldata/LevelFormat.h"
#include "leveldata/LevelTestSupport.h"

namespace {

using game::leveldata::Field;
using game::leveldata::LevelValue;
using game::leveldata::readLevelText;

// A line of n values: every value "f" but the named ones.
std::string values(int n, const std::vector<std::pair<int, std::string>>& set = {}) {
    std::vector<std::string> v(static_cast<std::size_t>(n), "f");
    for (const auto& [at, text] : set) v[static_cast<std::size_t>(at - 1)] = text;
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "|" : "") + v[i];
    return out;
}

TEST(LevelFormat, FieldTableHasEveryFieldInPlace) {
    EXPECT_EQ(game::leveldata::fieldInfo(Field::name).name, "name");
    EXPECT_EQ(game::leveldata::number(Field::x), 16);
    EXPECT_EQ(game::leveldata::number(Field::layer), 24);
    EXPECT_EQ(game::leveldata::number(Field::myShape), 39);
    EXPECT_EQ(game::leveldata::number(Field::s_spawndeath), 67);
    EXPECT_EQ(game::leveldata::number(Field::myRot), 94);
    EXPECT_EQ(game::leveldata::number(Field::ignoreCannon), 95);
    EXPECT_EQ(game::leveldata::fieldInfo(Field::myShape_12).name, "myShape");
    EXPECT_EQ(game::leveldata::fieldInfo(Field::layer).kind, game::leveldata::FieldKind::Number);
    EXPECT_EQ(game::leveldata::fieldInfo(Field::isSaved).kind, game::leveldata::FieldKind::Flag);
}

// One number field (x, field 16) read from each text.
TEST(LevelFormat, NumbersAreStrictDecimal) {
    struct Case {
        std::string text;
        std::optional<double> number;
        bool f;
    };
    const Case cases[] = {
        {"12", 12, false},          {"-3.5", -3.5, false},   {"1e-05", 1e-05, false}, {"2.5e+20", 2.5e20, false},
        {".5", 0.5, false},         {"", std::nullopt, false}, {"nan", std::nullopt, false},
        {"NaN", std::nullopt, false}, {"1e999", std::nullopt, false}, {"-1e999", std::nullopt, false},
        {"0x1A", std::nullopt, false}, {" 5", std::nullopt, false}, {"5px", std::nullopt, false},
        {"inf", std::nullopt, true}, {"0x1f", std::nullopt, true}, {"1f", std::nullopt, true},
        {"f", std::nullopt, true},
    };
    for (const Case& c : cases) {
        const auto text = readLevelText(values(94, {{16, c.text}}));
        ASSERT_EQ(text.records.size(), 1u) << c.text;
        const LevelValue& x = text.records[0][Field::x];
        EXPECT_EQ(x.asNumber(), c.number) << c.text;
        EXPECT_EQ(x.isF(), c.f) << c.text;
        EXPECT_EQ(x.isAbsent(), !c.number && !c.f) << c.text;
    }
}

TEST(LevelFormat, LineRules) {
    // 60 values are no record; 61 are.
    EXPECT_TRUE(readLevelText(values(60)).records.empty());
    EXPECT_EQ(readLevelText(values(61)).records.size(), 1u);
    // The optional 95th value.
    EXPECT_FALSE(readLevelText(values(94)).records[0][Field::ignoreCannon].isSet());
    EXPECT_TRUE(readLevelText(values(95, {{95, "true"}})).records[0][Field::ignoreCannon].isSet());
    // Flags are exactly "true".
    for (const char* notTrue : {"TRUE", "True", "1", "f", ""})
        EXPECT_FALSE(readLevelText(values(94, {{36, notTrue}})).records[0][Field::isSaved].isSet()) << notTrue;
    // Field 39 is the record's myShape.
    const auto shapes = readLevelText(values(94, {{12, "round"}, {39, "box"}})).records[0];
    EXPECT_EQ(shapes.text(Field::myShape), "box");
    // Empty values: "" in a text field, absent in a number field.
    const auto empty = readLevelText(values(94, {{3, ""}, {17, ""}})).records[0];
    ASSERT_NE(empty[Field::image].asText(), nullptr);
    EXPECT_EQ(*empty[Field::image].asText(), "");
    EXPECT_TRUE(empty[Field::y].isAbsent());
    // A trailing "|" adds no value.
    EXPECT_EQ(readLevelText(values(61) + "|").records[0].valueCount, 61);
    // A short line: what it lacks is absent (text, number) or false (flag).
    const auto shortLine = readLevelText(values(61)).records[0];
    EXPECT_TRUE(shortLine[Field::s_spawndeath].isAbsent());
    EXPECT_TRUE(shortLine[Field::r].isAbsent());
    EXPECT_FALSE(shortLine[Field::ignoreCannon].isSet());
}

TEST(LevelFormat, LinesAreNumberedAndCrLfReadsAsLf) {
    const std::string a = values(94, {{1, "a"}, {36, "true"}, {94, "45"}});
    const std::string b = values(94, {{1, "b"}});
    for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
        const auto text = readLevelText(a + end + end + values(5) + end + b + end);
        ASSERT_EQ(text.records.size(), 2u);
        EXPECT_EQ(text.records[0].line, 1);
        EXPECT_TRUE(text.records[0][Field::isSaved].isSet());
        EXPECT_EQ(text.records[0].text(Field::myRot), "45");
        EXPECT_EQ(text.records[1].line, 4);
        ASSERT_EQ(text.problems.size(), 1u);  // the short line 3, only logged
        EXPECT_EQ(text.problems[0].line, 3);
        EXPECT_TRUE(text.problems[0].warning);
    }
}

TEST(LevelFormat, ALeadingBarRefusesTheLineAndKeepsItsValues) {
    const auto text = readLevelText(values(94, {{1, "x"}}) + "\n|" + values(94, {{1, "cam_1"}}) + "\n");
    ASSERT_EQ(text.records.size(), 1u);
    ASSERT_EQ(text.problems.size(), 1u);
    EXPECT_EQ(text.problems[0].line, 2);
    EXPECT_FALSE(text.problems[0].warning);
    ASSERT_EQ(text.refused.size(), 1u);
    EXPECT_EQ(text.refused[0].first, 2);
    EXPECT_EQ(text.refused[0].second[0], "");
    EXPECT_EQ(text.refused[0].second[1], "cam_1");
}

TEST(LevelFormat, ValuesAreWrittenAsTheWriterWritesThem) {
    const std::pair<LevelValue, std::string> cases[] = {
        {LevelValue::number(0), "0"},
        {LevelValue::number(-0.0), "-0"},
        {LevelValue::number(0.1), "0.1"},
        {LevelValue::number(1.0 / 3), "0.33333333333333"},
        {LevelValue::number(1e-20), "1e-20"},
        {LevelValue::number(1e-05), "1e-05"},
        {LevelValue::number(2.5e20), "2.5e+20"},
        {LevelValue::number(123456789012345), "1.2345678901234e+14"},
        {LevelValue::number(1000), "1000"},
        {LevelValue::flag(true), "true"},
        {LevelValue::flag(false), "f"},
        {LevelValue{}, "f"},
        {LevelValue::text("f"), "f"},
        {LevelValue::text("45"), "45"},
        // What could not be read back as itself.
        {LevelValue::text(""), "f"},
        {LevelValue::text("a|b"), "f"},
        {LevelValue::text("a\r"), "f"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.toText(), text) << text;
}

TEST(LevelFormat, FormatParseFormatIsByteIdentical) {
    for (const std::string& file : leveltest::fixtureNames()) {
        const auto first = readLevelText(leveltest::fixtureText(file));
        for (const auto& record : first.records) {
            const std::string once = game::leveldata::formatRecord(record.values);
            const auto again = readLevelText(once);
            ASSERT_EQ(again.records.size(), 1u) << file << ":" << record.line;
            EXPECT_EQ(game::leveldata::formatRecord(again.records[0].values), once) << file << ":" << record.line;
        }
    }
}

TEST(LevelFormat, RawValuesGoBackAsRead) {
    const std::string a = values(94, {{1, "a"}, {2, "teleporter"}, {17, "1e999"}});
    EXPECT_EQ(game::leveldata::formatRaw(readLevelText(a).records[0].raw), a);
    EXPECT_EQ(game::leveldata::formatRaw({"a", "", "b"}), "a|f|b|" + values(91));
}

TEST(LevelFormat, QuotedValuesArePrintable) {
    EXPECT_EQ(game::leveldata::shown("abc"), "abc");
    EXPECT_EQ(game::leveldata::shown(std::string("a\nb\x01\xff", 5)), "a?b??");
    EXPECT_EQ(game::leveldata::shown(std::string(50, 'x')), std::string(40, 'x') + "...");
}

} // namespace
