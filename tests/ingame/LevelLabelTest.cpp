#include <gtest/gtest.h>

#include "ingame/Register.h"
#include "level/LevelRunner.h"
#include "shell/dmBitmapFont.h"

namespace {

// The pause panel's label names the level being played, not the HUD's "0-0".
TEST(LevelLabel, ShowsEpisodeAndLevelFromTheStart) {
    for (const auto& [name, label] : {std::pair{"ep_1_lvl_2", "1-2"}, std::pair{"ep_2_lvl_17", "2-17"}}) {
        leveltest::LevelRunner run;
        game::registerIngame(game::screenServices());
        game::loadGameFont();
        run.startPlayable(name);
        auto text = game::level::hudFields()->levelText.as<game::BitmapText>();
        ASSERT_TRUE(text) << name;
        EXPECT_EQ(text->getText(), label);
    }
}

} // namespace
