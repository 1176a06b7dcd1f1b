/*
 * Checks how a line of UTF-8 text is split into runs by script and direction, which lines need
 * shaping, and which font face a script takes. The first two tests look at text and font names
 * alone; the last starts a TestApp, because it measures and renders real text and compares the two
 * sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/detail/TextShaping.h"
#include "engine/harness/TestApp.h"

using namespace engine;
using textshape::Script;

TEST(TextShaping, LinesAreCutIntoRunsInDisplayOrder) {
    // Reduces a run to what the cases compare; scripts other than Thai are not told apart here.
    struct Shown {
        std::string text;
        bool rtl;
        bool thai;
        // Lets EXPECT_EQ compare whole vectors, so a missing, extra or misplaced run fails too.
        bool operator==(const Shown&) const = default;
    };
    struct Case {
        const char* text;
        std::vector<Shown> expected;
    };
    const Case cases[] = {
        {"Score 12", {{"Score 12", false, false}}},
        // A right-to-left line keeps its trailing "!" and its spaces in one shaped run.
        {"\u05E9\u05D9\u05D0 \u05D7\u05D3\u05E9!", {{"\u05E9\u05D9\u05D0 \u05D7\u05D3\u05E9!", true, false}}},
        // Digits inside it still read left to right, shown left of the words.
        {"\u0627\u0644\u062A\u0643\u0644\u0641\u0629: 10",
         {{"10", false, false}, {"\u0627\u0644\u062A\u0643\u0644\u0641\u0629: ", true, false}}},
        // Thai keeps its own face across punctuation, a digit takes the common one.
        {"\u0E04\u0E2D\u0E21\u0E42\u0E1A * 3", {{"\u0E04\u0E2D\u0E21\u0E42\u0E1A * ", false, true}, {"3", false, false}}},
        // A right-to-left word inside a left-to-right line.
        {"abc \u05E9\u05DC\u05D5\u05DD def",
         {{"abc ", false, false}, {"\u05E9\u05DC\u05D5\u05DD", true, false}, {" def", false, false}}},
    };
    for (const Case& c : cases) {
        std::vector<Shown> got;
        for (const auto& r : textshape::displayRuns(c.text)) got.push_back({r.text, r.rightToLeft, r.script == Script::Thai});
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(TextShaping, OnlyHebrewArabicAndThaiTakeTheShapedPath) {
    // Accented Latin, Cyrillic and a Chinese character are beyond ASCII yet stay on the plain
    // path.
    EXPECT_FALSE(textshape::isComplex("Plain \u00E9t\u00E9 \u0416\u0438\u0437\u043D\u044C \u4E00"));
    EXPECT_TRUE(textshape::isComplex("a\u0E01"));
    EXPECT_TRUE(textshape::isComplex("1\u05D0"));
    EXPECT_TRUE(textshape::isComplex("\u0627"));
    // Thai swaps the requested family for another font and keeps bold; Arabic stays with the
    // requested face.
    EXPECT_EQ(textshape::faceFor(Script::Thai, "fonts/DejaVuSans-Bold.ttf", true), "fonts/Loma-Bold.otf");
    EXPECT_EQ(textshape::faceFor(Script::Arabic, "fonts/DejaVuSans-Bold.ttf", true), "fonts/DejaVuSans-Bold.ttf");
}

TEST(TextShaping, RenderedLineIsAsWideAsItsMeasure) {
    TestApp app;
    for (const char* text : {"\u0E40\u0E25\u0E48\u0E19", "\u0627\u0644\u0639\u0628 12"}) {
        int w = 0, h = 0;
        ASSERT_TRUE(textshape::measure(text, "fonts/DejaVuSans-Bold.ttf", true, 32, &w, &h)) << text;
        EXPECT_GT(w, 0);
        // The caller owns the surface and has to free it.
        SDL_Surface* s = textshape::render(text, "fonts/DejaVuSans-Bold.ttf", true, 32);
        ASSERT_NE(s, nullptr) << text;
        EXPECT_EQ(s->w, w);
        EXPECT_EQ(s->h, h);
        SDL_FreeSurface(s);
    }
}
