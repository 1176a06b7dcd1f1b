#include <gtest/gtest.h>

#include <filesystem>

#include "ParticleFixture.h"
#include "ParticleScenes.h"
#include "engine/display/Display.h"

using namespace particletest;

namespace {

// Screenshots go beside the build's resources, where a developer looks for them.
std::filesystem::path screenshotDir() {
    const auto dir = std::filesystem::path(SP_DEFAULT_RES_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(ParticleRender, ParticlesDrawThroughTheirGroupsZoomAndStayWhenTheEmitterHides) {
    KitFixture f;  // 480 x 320 window: one pixel per point
    auto sheet = particlescenes::makeParticleSheet();
    f.kit.setSheet(sheet, sheet->options());
    ParticleTypeDef d;
    d.frames = {particlescenes::kDot};
    d.colorStart = {255, 40, 40, 255};
    d.lifeTime = 10000;
    f.kit.createParticleType("T", d);
    auto zoomed = display::newGroup();
    zoomed->xScale = zoomed->yScale = 2;
    auto e = f.kit.createEmitter("E", 60, 50, 0, false, false);
    zoomed->insert(e);
    f.kit.attach("E", "T", 1, 1000, 0);
    f.kit.start("E", true);
    f.run(1);
    const Rgba centre = unpack(f.app.pixel(120, 100));
    EXPECT_GT(centre.r, 200) << "the dot's centre lands at twice its group coordinates";
    EXPECT_LT(centre.g, 80);
    EXPECT_GT(unpack(f.app.pixel(120 + 20, 100)).r, 30) << "and is drawn twice as large (32 points wide)";
    EXPECT_LT(unpack(f.app.pixel(60, 50)).r, 10);
    e->isVisible = false;
    EXPECT_GT(unpack(f.app.pixel(120, 100)).r, 200) << "hiding the emitter hides only its marker";
}

TEST(ParticleRender, ScreenshotOfAPortalRingAndABurst) {
    KitFixture f(1000.0 / 30, 3, 2);  // the desktop's default 960 x 640 window
    auto sheet = particlescenes::makeParticleSheet();
    f.kit.setSheet(sheet, sheet->options());
    // The level's layer with the catcher's ring, its shimmer behind the ring and
    // a burst in front, as the game lays them out.
    auto layer = display::newGroup();
    const double catcher = 80;
    const double ringScale = catcher / particlescenes::kRingSize;
    auto ring = display::newImage(sheet, particlescenes::kRing, layer);
    ring->x = 300;
    ring->y = 170;
    ring->xScale = ring->yScale = ringScale;
    ring->setFillColor(150, 170, 255);
    particlescenes::buildPortal(f.kit, 300, 170, ringScale, catcher);
    layer->insert(f.kit.getField("A1"));
    layer->insert(f.kit.getEmitter("E1"));
    f.kit.getEmitter("E1")->toBack();
    particlescenes::buildBurst(f.kit, 130, 120);
    layer->insert(f.kit.getEmitter("BURST"));
    f.kit.start("E1");
    for (int frame = 1; frame <= 75; ++frame) {
        f.kit.getEmitter("E1")->rotation += 75.0 / 30;  // the portal's motor speed
        if (frame == 60) f.kit.start("BURST", true);
        f.run(1);
    }
    const auto path = screenshotDir() / "particles_portal_and_burst.png";
    ASSERT_TRUE(f.app.screenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    EXPECT_GT(f.kit.count(), 25);
    // The burst is bright where it began; the corners of the screen stay dark.
    const Rgba burst = unpack(f.app.pixel(2 * 130, 2 * 120));
    EXPECT_GT(burst.r + burst.g, 200);
    const Rgba corner = unpack(f.app.pixel(2 * 5, 2 * 315));
    EXPECT_LT(corner.r + corner.g + corner.b, 30);
}
