#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display/Capture.h"
#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "support/Scenes.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
bool isRed(Rgba p) { return p.r > 200 && p.g < 40 && p.b < 40; }
bool isBlack(Rgba p) { return p.r < 10 && p.g < 10 && p.b < 10; }
} // namespace

TEST(DisplayRender, RedRectLandsWhereItIs) {
    TestApp app;  // 960 x 640: two pixels per point
    auto r = display::newRect(100, 50, 40, 20);
    r->setFillColor(255, 0, 0);
    EXPECT_TRUE(isRed(unpack(app.pixel(2 * 120, 2 * 60))));
    EXPECT_TRUE(isRed(unpack(app.pixel(2 * 100 + 1, 2 * 50 + 1)))) << "top-left corner inside";
    EXPECT_TRUE(isBlack(unpack(app.pixel(2 * 100 - 2, 2 * 60)))) << "just left of it";
    EXPECT_TRUE(isBlack(unpack(app.pixel(2 * 141, 2 * 60)))) << "just right of it";
    r->alpha = 0.5;
    const Rgba half = unpack(app.pixel(240, 120));
    EXPECT_NEAR(half.r, 128, 3);
    r->isVisible = false;
    EXPECT_TRUE(isBlack(unpack(app.pixel(240, 120))));
}

TEST(DisplayRender, LetterboxBarsAtFirstSizeAndAfterResize) {
    // 1000 x 640: W = 500 points, so 10 points (20 px) on each side lie outside the
    // 480 x 320 content area and stay black when nothing is drawn there.
    TestApp app({.windowWidth = 1000, .windowHeight = 640});
    auto r = display::newRect(0, 0, 480, 320);
    r->setFillColor(255, 0, 0);
    EXPECT_TRUE(isBlack(unpack(app.pixel(10, 320))));
    EXPECT_TRUE(isRed(unpack(app.pixel(30, 320))));
    EXPECT_TRUE(isRed(unpack(app.pixel(969, 320))));
    EXPECT_TRUE(isBlack(unpack(app.pixel(990, 320))));
    // The window grows wider later: the W x H picture scales uniformly, bars
    // appear left and right, and W, H and the origin are unchanged.
    app.engine().viewport().setWindowSize(1000, 320);
    EXPECT_EQ(app.engine().viewport().viewableWidth(), 500);
    // 1 px per point now: the 500-point picture is centred in 1000 px.
    EXPECT_TRUE(isBlack(unpack(app.pixel(240, 160)))) << "left bar";
    EXPECT_TRUE(isRed(unpack(app.pixel(500, 160))));
    EXPECT_TRUE(isBlack(unpack(app.pixel(760, 160)))) << "right bar";
}

TEST(DisplayRender, GradientTintStageAlphaAndShapes) {
    TestApp app({.windowWidth = 480, .windowHeight = 320});
    auto g = display::newRect(0, 0, 100, 100);
    g->setFillGradient({255, 0, 0, 255}, {0, 0, 255, 255}, GradientDirection::Down);
    const Rgba top = unpack(app.pixel(50, 2)), bottom = unpack(app.pixel(50, 97));
    EXPECT_GT(top.r, 200);
    EXPECT_GT(bottom.b, 200);
    auto c = display::newCircle(300, 100, 30);
    c->setFillColor(0, 255, 0);
    EXPECT_GT(unpack(app.pixel(300, 100)).g, 200);
    EXPECT_TRUE(isBlack(unpack(app.pixel(300 + 28, 100 + 28)))) << "outside the circle, inside its box";
    app.stage().alpha = 0.5;
    EXPECT_NEAR(unpack(app.pixel(300, 100)).g, 128, 3);
    app.stage().alpha = 1;
    auto sheet = testsupport::makeStripSheet(3, 8, 8);
    auto img = display::newImageRect(sheet, 2, 40, 40);
    img->x = 400;
    img->y = 200;
    img->setFillColor(255, 0, 0);  // tint keeps only the red channel of the frame
    const Rgba tinted = unpack(app.pixel(400, 200));
    EXPECT_NEAR(tinted.r, 20, 3);
    EXPECT_EQ(tinted.g, 0);
    EXPECT_EQ(tinted.b, 0);
}

TEST(DisplayRender, ScreenshotAndGroupCaptureWritePngs) {
    TestApp app;
    auto g = display::newGroup();
    display::newRect(10, 10, 50, 30, g)->setFillColor(255, 0, 0);
    auto t = display::newText("Spirit Portal", 100, 100, "systemFontBold", 24, g);
    EXPECT_GT(t->width(), 50);
    EXPECT_NEAR(t->height(), 28, 6);
    const testsupport::TempDir tmp;
    const std::filesystem::path dir = tmp.path();
    ASSERT_TRUE(app.screenshot((dir / "screen.png").string()));
    ASSERT_TRUE(display::save(*g, (dir / "group.png").string()));
    EXPECT_GT(std::filesystem::file_size(dir / "screen.png"), 100u);
    EXPECT_GT(std::filesystem::file_size(dir / "group.png"), 100u);
    auto cap = display::captureScreen();
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->width(), 480);
}

TEST(DisplayRender, MaskClipsToItsTransformedBox) {
    TestApp app({.windowWidth = 480, .windowHeight = 320});
    auto g = display::newGroup();
    g->x = 100;
    g->y = 100;
    display::newRect(-50, -50, 100, 100, g)->setFillColor(255, 0, 0);
    Mask m;
    m.width = 40;
    m.height = 20;
    m.maskX = 10;
    g->setMask(m);
    EXPECT_TRUE(isRed(unpack(app.pixel(110, 100))));
    EXPECT_TRUE(isBlack(unpack(app.pixel(85, 100)))) << "left of the mask";
    EXPECT_TRUE(isBlack(unpack(app.pixel(110, 115)))) << "below the mask";
    g->maskSettings()->maskScaleY = 2;
    EXPECT_TRUE(isRed(unpack(app.pixel(110, 115))));
}
