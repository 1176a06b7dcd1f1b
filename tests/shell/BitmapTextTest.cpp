/*
 * Checks how a text object lays out a string, either as a row of glyph images from a loaded font
 * or as system-font text with a shadow. The tests build a text through the fixture, then read
 * positions, scales, colours and names back from its child objects. They follow a text through its
 * life: choosing the drawing, advancing the pen, fitting the row to a region, replacing the
 * string, recolouring it and bending it round a circle. Characters or fonts that are not there
 * must leave a usable, possibly empty, text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "shell/FontFixture.h"

using fontfixture::FontTest;
using game::BitmapText;
using game::BitmapTextOptions;

namespace {

class BitmapTextTest : public FontTest {
protected:
    // A new fixture is built for each test, so the font is loaded before every test body runs.
    BitmapTextTest() { loadFont(); }

    struct Placed {
        std::string name;
        double x, y;
        int cFrame;
    };
    // Reads the glyph images in child order. The vector counts from 0 and child() from 1, so entry
    // 3 here is child 4.
    static std::vector<Placed> placed(BitmapText& t) {
        std::vector<Placed> out;
        for (const auto& image : glyphs(t)->children())
            out.push_back({image->name, image->x, image->y, image->data<game::GlyphImage>().cFrame});
        return out;
    }
    static std::vector<double> xs(BitmapText& t) {
        std::vector<double> out;
        for (const Placed& p : placed(t)) out.push_back(p.x);
        return out;
    }
};

} // namespace

TEST(BitmapTextRule, SystemFontOnlyForTextsThatBeginOrEndInTheRange) {
    struct Case {
        const char* text;
        bool systemFont;
    };
    // The rows pin the range to U+0458 through U+0E4C, both ends included, by trying the
    // characters on each end and just outside it.
    const Case cases[] = {
        {"", false},
        {"\u05E9", false},             // one character: always glyphs
        {"ab", false},
        {"a\u0E01b", false},           // Thai only in the middle
        {"ab\u0E4C", true},            // ends on the range's last character
        {"ab\u0E4D", false},           // just past it
        {"\u0458a", true},             // begins on its first
        {"\u0457a", false},            // just before it (the pack's last Cyrillic)
        {"\u05E9\u05DC\u05D5\u05DD", true},
        {"3 \u0645!", false},          // digit first, "!" last: letters in between drop
        {"\xFF\u05E9", true},          // a bad byte counts as a character outside
    };
    for (const Case& c : cases) EXPECT_EQ(game::needsSystemFont(c.text), c.systemFont) << c.text;
}

TEST_F(BitmapTextTest, OneCharacterIsGlyphsEvenWhenAskedForTheSystemFont) {
    // The length of the text outranks the option: a single character is drawn as a glyph whatever
    // isVector asks for.
    auto one = text({.text = "a", .isVector = true});
    EXPECT_FALSE(one->isVector);
    EXPECT_EQ(one->name, "bmFont");
    auto two = text({.text = "ab", .isVector = true});
    EXPECT_TRUE(two->isVector);
    EXPECT_EQ(two->name, "bmFontVector");
}

TEST_F(BitmapTextTest, GlyphsAdvanceByWidthSpacingAndPaddingAndTheSpaceByTheFontsWidth) {
    auto t = text({.text = "1a b", .x = 30, .y = 40, .charSpacing = 1});
    EXPECT_DOUBLE_EQ(t->x, 30);
    EXPECT_DOUBLE_EQ(t->y, 40);
    const auto p = placed(*t);
    // An image's x is its centre, half its own width past the pen: 0 + 5, 11 + 10, 34 + 20 for the
    // space's 40-wide image, and 55 + 10.
    ASSERT_EQ(p.size(), 4u);
    // pen 0 -> 11 -> 34 (padding 2) -> 55 (space: 20, not its 40) -> 75 (padding -1)
    EXPECT_EQ(xs(*t), (std::vector<double>{5, 21, 54, 65}));
    EXPECT_DOUBLE_EQ(p[1].y, 5);
    EXPECT_EQ(p[2].name, " ");
    EXPECT_EQ(p[2].cFrame, 1);
    EXPECT_EQ(p[3].cFrame, 7);
    EXPECT_DOUBLE_EQ(glyphs(*t)->child(3)->width(), 40);  // drawn at the pack's rectangle
    EXPECT_EQ(t->getText(), "1a b");
}

TEST_F(BitmapTextTest, NoBreakSpaceAdvancesByItsOwnWidth) {
    // Both lines differ only in the middle character, so subtracting the last glyph's x leaves the
    // difference of the two advances: 24 for the no-break space against 20 for the plain one.
    EXPECT_DOUBLE_EQ(xs(*text({.text = "1\u00A01"})).back() - xs(*text({.text = "1 1"})).back(), 24 - 20);
}

TEST_F(BitmapTextTest, MissingCharacterClosesUpAndDropsOutOfGetText) {
    engine::LogQuiet quiet;
    engine::LogCapture log;
    auto t = text({.text = "1x,2"});
    // A missing character must add neither width nor spacing to the pen, or the 2 would stand
    // further right than in a plain 12.
    EXPECT_EQ(xs(*t), xs(*text({.text = "12"})));
    EXPECT_EQ(t->getText(), "12");
    // Built only for its logging: x was reported for the first text, so the two lines expected
    // below are the ones for x and the comma.
    text({.text = "xx"});
    // One line per missing character and font, however often it is asked for.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("U+0078"));
}

TEST_F(BitmapTextTest, FitScalesTheRowToTheRegionsWidthOrHeight) {
    struct Case {
        const char* text;
        double rW, rH, charSpacing;
        std::string flowX, flowY;
        engine::Bounds row;
    };
    // The scale is the smaller of region width over ink width and region height over glyph height.
    // For 12 with spacing 5 the ink is 10 + 5 + 20 = 35, so 70 / 35 = 2 wins over 160 / 40 = 4.
    // Centring then uses the scaled advance, 80: (70 - 80) / 2 = -5. With spacing -2 the ink is 28
    // and the advance 26, so the row starts at (56 - 52) / 2 = 2. Two spaces measure 20 + 40 = 60,
    // which again doubles.
    const Case cases[] = {
        {"1", 100, 80, 0, "", "", engine::Bounds::of(0, 0, 20, 80)},   // a small glyph grows to the height
        {"1", 15, 80, 0, "", "", engine::Bounds::of(0, 0, 15, 60)},    // or to a narrow region's width
        {"12", 70, 160, 5, "left", "top", engine::Bounds::of(0, 0, 70, 80)},
        // Across, the flows use the advance (40 with spacing), not the ink (35).
        {"12", 70, 160, 5, "center", "center", engine::Bounds::of(-5, 40, 65, 120)},
        {"12", 70, 160, 5, "right", "bottom", engine::Bounds::of(-10, 80, 60, 160)},
        {"12", 56, 160, -2, "center", "", engine::Bounds::of(2, 0, 58, 80)},
        {"  ", 120, 84, 0, "", "", engine::Bounds::of(0, 0, 120, 84)},  // spaces measure by their images
    };
    for (const Case& c : cases) {
        auto t = text({.text = c.text, .charSpacing = c.charSpacing, .rWidth = c.rW, .rHeight = c.rH,
                       .rFlowX = c.flowX, .rFlowY = c.flowY});
        const engine::Bounds b = rowBounds(*t);
        EXPECT_NEAR(b.xMin, c.row.xMin, 1e-9) << c.text << " " << c.flowX << c.flowY;
        EXPECT_NEAR(b.yMin, c.row.yMin, 1e-9) << c.text << " " << c.flowX << c.flowY;
        EXPECT_NEAR(b.xMax, c.row.xMax, 1e-9) << c.text << " " << c.flowX << c.flowY;
        EXPECT_NEAR(b.yMax, c.row.yMax, 1e-9) << c.text << " " << c.flowX << c.flowY;
    }
}

TEST_F(BitmapTextTest, EmptyRowIsNeitherMeasuredNorScaled) {
    auto t = text({.text = "xyz", .rWidth = 50, .rHeight = 20});
    EXPECT_EQ(glyphs(*t)->numChildren(), 0);
    // With no glyph there is no width or height to divide the region by, so the scale has to stay
    // at 1.
    EXPECT_DOUBLE_EQ(glyphs(*t)->xScale, 1);
    EXPECT_EQ(t->getText(), "");
}

TEST_F(BitmapTextTest, DebugRegionIsTheSecondChild) {
    auto t = text({.text = "12", .rWidth = 50, .rHeight = 20, .rDebug = true});
    ASSERT_EQ(t->numChildren(), 2);
    // The box comes after the glyph row, which keeps its place as the first child.
    const engine::DisplayObject* box = t->child(2);
    EXPECT_DOUBLE_EQ(box->width(), 50);
    EXPECT_EQ(box->fillColor(), (engine::Color{255, 0, 255, 80}));
}

TEST_F(BitmapTextTest, SetTextKeepsTheColourAndDrawsNumbersAsTheirText) {
    auto t = text({.text = "ab"});
    t->setColor(255, 0, 0);
    // New text means new images, so the colour set before has to be applied to them again.
    t->setText(12);
    ASSERT_EQ(glyphs(*t)->numChildren(), 2);
    for (const auto& image : glyphs(*t)->children()) EXPECT_EQ(image->fillColor(), (engine::Color{255, 0, 0, 255}));
    t->setText(150);
    EXPECT_EQ(t->getText(), "150");
    EXPECT_EQ(t->data.text.value, "150");
    // The sum is not exactly 0.3 as a double, so this shows that numbers are shortened when turned
    // into text.
    t->setText(0.1 + 0.2);
    EXPECT_EQ(t->data.text.value, "0.3");
}

TEST_F(BitmapTextTest, SetTextChoosesTheDrawingFromTheNewTextAlone) {
    auto t = text({.text = "ab", .isVector = true});
    ASSERT_TRUE(t->isVector);
    t->setText("12");  // isVector of the options no longer counts
    EXPECT_FALSE(t->isVector);
    EXPECT_EQ(t->getText(), "12");
    t->setText("\u05E9\u05DC\u05D5\u05DD");
    EXPECT_TRUE(t->isVector);
    EXPECT_EQ(t->name, "bmFontVector");  // the name of its making stays
}

TEST_F(BitmapTextTest, SystemFontFitNeverSpillsPastTheRegionsWidth) {
    const std::string line = "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D8\u05D5\u05D1";
    // Measures the line unscaled, at the same size 32 that the text object uses, so that the
    // regions below can be derived from it.
    engine::Text probe(line, engine::native::systemFontBold, 32);
    const double rH = 20;
    // Regions a little wider than the height's fit: the height decides, and
    // its 8 extra units would carry the text past the width.
    for (double slack : {1.02, 1.1, 1.3}) {
        // With rH = 20 the extra 8 units make the height's scale 28 / 20 = 1.4 times the plain
        // fit. Each slack here is below 1.4, so the width has to limit the scale.
        const double rW = probe.width() * rH / probe.height() * slack;
        auto t = text({.text = line, .rWidth = rW, .rHeight = rH});
        auto* group = glyphs(*t);
        ASSERT_TRUE(group);
        auto* back = dynamic_cast<engine::Text*>(group->child(1));
        ASSERT_TRUE(back);
        // The scale sits on the group, so the drawn width is the text's own width times that
        // scale.
        EXPECT_LE(back->width() * group->xScale, rW + 1e-9) << slack;
        EXPECT_LE(group->xScale, (rH + 8) / back->height() + 1e-9) << slack;
    }
}

TEST_F(BitmapTextTest, SystemFontTextHasABlackShadowAndATintedFront) {
    const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD";
    auto t = text({.text = hebrew, .rWidth = 100, .rHeight = 20, .rFlowX = "center"});
    t->setColor(0, 255, 0);
    auto* group = glyphs(*t);
    ASSERT_EQ(group->numChildren(), 2);
    auto* back = dynamic_cast<engine::Text*>(group->child(1));
    auto* front = dynamic_cast<engine::Text*>(group->child(2));
    ASSERT_TRUE(back && front);
    EXPECT_EQ(back->text(), hebrew);
    EXPECT_DOUBLE_EQ(back->size(), 32);
    // setColor reaches only the front copy; the one behind it stays black.
    EXPECT_EQ(back->fillColor(), (engine::Color{0, 0, 0, 255}));
    EXPECT_EQ(front->fillColor(), (engine::Color{0, 255, 0, 255}));
    // The front is shifted up and to the left, so the shadow shows below and to the right. The
    // shift is in the group's units and scales with the text.
    EXPECT_DOUBLE_EQ(front->x, back->x - 2);
    EXPECT_DOUBLE_EQ(front->y, back->y - 2);
    EXPECT_GT(group->xScale, 0);
    EXPECT_EQ(t->getText(), hebrew);
}

TEST_F(BitmapTextTest, CurvedTextSetsEachGlyphOnTheCircle) {
    struct Expected {
        double x, y, rotation;
    };
    auto placedOnCurve = [](BitmapText& t) {
        std::vector<Expected> out;
        for (const auto& image : glyphs(t)->children()) out.push_back({image->x, image->y, image->rotation});
        return out;
    };
    // Angle 0 is the top of the circle and 90 its right side: taking off 90 turns 0 into the point
    // (0, -100). The extra turn is for characters that do not follow the curve.
    const auto onCircle = [](double theta, double extra) {
        const double r = (theta - 90) * engine::kPi / 180;
        return Expected{100 * std::cos(r), 100 * std::sin(r), theta + extra};
    };
    struct Case {
        const char* dir;
        std::vector<Expected> expected;
        // For down, the angles lie half a turn on, which puts the glyphs at the bottom, in reverse
        // order and upside down. Flipping each glyph in y and the whole text in x undoes that: the
        // first glyph, at x = 17.4, shows at -17.4, so the line still reads from left to right.
        double yScale, textXScale;
    };
    // Three glyphs over 60 degrees: a step of 20, the first one step in; the
    // ideograph stands upright on the curve.
    const Case cases[] = {
        {"up", {onCircle(-10, 0), onCircle(10, 0), onCircle(30, 90)}, 1, 1},
        {"down", {onCircle(-190, 0), onCircle(-170, 0), onCircle(-150, -90)}, -1, -1},
    };
    for (const Case& c : cases) {
        auto t = text({.text = "12\u4E00"});
        t->curvedText(100, -30, 30, c.dir);
        const auto got = placedOnCurve(*t);
        ASSERT_EQ(got.size(), 3u);
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-9) << c.dir << i;
            EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-9) << c.dir << i;
            EXPECT_NEAR(got[i].rotation, c.expected[i].rotation, 1e-9) << c.dir << i;
            EXPECT_DOUBLE_EQ(glyphs(*t)->child(static_cast<long>(i) + 1)->yScale, c.yScale) << c.dir;
        }
        // The corner, not the centre, sits on the circle.
        EXPECT_DOUBLE_EQ(glyphs(*t)->child(1)->xReference, -5);
        EXPECT_DOUBLE_EQ(t->xScale, c.textXScale);
        EXPECT_EQ(t->getText(), "12\u4E00");
    }
}

TEST_F(BitmapTextTest, CurvingASystemFontOrAnEmptyTextChangesNothing) {
    auto vector = text({.text = "\u05E9\u05DC\u05D5\u05DD"});
    const double x = glyphs(*vector)->child(1)->x;
    vector->curvedText(100, -30, 30, "up");
    EXPECT_DOUBLE_EQ(glyphs(*vector)->child(1)->x, x);
    EXPECT_DOUBLE_EQ(glyphs(*vector)->child(1)->rotation, 0);

    auto empty = text({.text = "xyz"});
    empty->curvedText(100, -30, 30, "down");  // no glyph: no step to divide into
    // The down direction would have left -1 here, so 1 shows that the call returned before
    // changing the text.
    EXPECT_DOUBLE_EQ(empty->xScale, 1);
}

TEST_F(BitmapTextTest, TextRegionBoxGoesIntoTheParent) {
    auto parent = engine::display::newGroup();
    auto t = text({.text = "12", .x = 10, .y = 50, .parent = parent});
    t->rotation = 15;
    t->setTextRegion(80, 30);
    // The box is a sibling of the text, not a child, so it does not inherit the text's position or
    // rotation and must be given both.
    ASSERT_EQ(parent->numChildren(), 2);
    const engine::DisplayObject* box = parent->child(2);
    EXPECT_DOUBLE_EQ(box->x, 10);
    EXPECT_DOUBLE_EQ(box->y, 50 - t->contentHeight() / 2);
    EXPECT_DOUBLE_EQ(box->rotation, 15);
    EXPECT_EQ(box->fillColor(), (engine::Color{255, 0, 255, 150}));
}

TEST_F(BitmapTextTest, TextOfAFontNotLoadedIsEmptyNotACrash) {
    auto t = text({.fontName = "FONT9", .text = "12"});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getText(), "");
    EXPECT_TRUE(log_.contains("Font FONT9 is not loaded"));
    // Replacing the string has to cope with the absent font as well, not just the construction.
    t->setText("150");
    EXPECT_EQ(t->getText(), "");
}
