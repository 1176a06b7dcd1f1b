// Pictures of the time freeze over the real HUD for a person to look at, at
// both art resolutions (a released spirit is put on the waiting list by hand,
// as a kill would). Written only when SP_SHOTS_DIR names a folder; otherwise
// skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ingame/Register.h"
#include "level/RouterRun.h"

namespace {

struct Res {
    const char* profile;
    bool highRes;
    int width;
};

class PowerShots : public ::testing::TestWithParam<Res> {};

TEST_P(PowerShots, TimeFreeze) {
    const char* dir = std::getenv("SP_SHOTS_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "SP_SHOTS_DIR not set";
    std::filesystem::create_directories(dir);
    leveltest::LevelRunner run(GetParam().profile, GetParam().highRes);
    game::registerIngame(game::screenServices());
    run.g().g_saveData[1].skill_totemtime = 2;
    std::ifstream in(leveltest::fixtureDir() + "/ep_1_lvl_3.lvl", std::ios::binary);
    run.writeLevel("ep_1_lvl_3", std::string(std::istreambuf_iterator<char>(in), {}));
    run.startLevel("ep_1_lvl_3");
    run.advanceToLevelTime(4000);
    auto spirit = engine::display::newRect(200, 150, 12, 12, run.g().ground_dis);
    run.runtime()->state().addSpiritlist(spirit);
    run.app.advanceMs(200);
    auto button = game::level::hudFields()->timefreeze_dis;
    ASSERT_TRUE(button && button->isVisible);
    engine::Event tap = game::FakeTap(button, "timefreeze");
    run.runtime()->LevelGUItap(tap);
    run.app.advanceMs(300);
    const std::string file = std::string(dir) + "/timefreeze_" + std::to_string(GetParam().width) + ".png";
    EXPECT_TRUE(run.app.screenshot(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(Both, PowerShots,
                         ::testing::Values(Res{"win-simulator", false, 480}, Res{"linux", true, 960}),
                         [](const auto& p) { return std::to_string(p.param.width); });

} // namespace
