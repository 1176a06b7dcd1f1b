/*
 * Checks how a volume becomes a number of lit dots, and how the volume box shows that number. The
 * box is built from the current master volume and kept in vol_dis, with its dots in the VolBox
 * data of that group. Repainting changes the dots of that box and does nothing when there is none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/audio/Audio.h"
#include "frontend/l_volUI.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"
#include "support/FreshGame.h"

namespace {

using game::VolBox;

TEST(VolumeDots, AVolumeLightsItsWholeTenths) {
    // The count is the whole tenths of the volume, held between 0 and 10: 0.35 gives 3, 0.99 gives
    // 9, 1.5 stops at 10 and -0.2 at 0. NaN has to give 0 as well.
    const struct {
        double volume;
        int lit;
    } cases[] = {
        {0, 0},   {0.09, 0}, {0.1, 1},  {0.3, 3},  {0.35, 3}, {0.7, 7}, {0.99, 9},
        {1, 10},  {1.5, 10}, {-0.2, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(game::litDots(c.volume), c.lit) << c.volume;
}

class VolumeBox : public ::testing::Test, public testsupport::FreshGame {
protected:
    VolumeBox() { game::require<game::cleangroup>(); }
    VolBox& build() {
        game::require<game::l_volUI>()->createUI();
        return *g().vol_dis->findData<VolBox>();
    }
    int litNow() {
        int n = 0;
        // A lit dot is recognised by its green value of 198, an unlit one has 255. If the colours
        // change, this count has to change with them.
        for (auto& dot : g().vol_dis->findData<VolBox>()->dots) n += dot->fillColor().g == 198;
        return n;
    }
};

TEST_F(VolumeBox, BuiltHiddenInFrontWithTheMasterVolumeLit) {
    // Set before build(), which reads it once to light the dots.
    engine::audio::get().setMasterVolume(0.6);
    VolBox& box = build();
    EXPECT_EQ(g().vol_dis->alpha, 0);
    EXPECT_EQ(app.stage().child(app.stage().numChildren()), g().vol_dis.get());
    ASSERT_EQ(box.dots.size(), static_cast<std::size_t>(game::kVolumeDots));
    EXPECT_EQ(litNow(), 6);
    // Dot 1 is rightmost and the dots light from it.
    for (int n = 1; n < game::kVolumeDots; ++n) EXPECT_GT(box.dots[n - 1]->x, box.dots[n]->x) << "dot " << n;
    // The vector counts from 0, so with six lit dots[5] is the last lit one and dots[6] the first
    // unlit.
    EXPECT_EQ(box.dots[5]->fillColor().g, 198);
    EXPECT_EQ(box.dots[6]->fillColor().g, 255);
}

TEST_F(VolumeBox, ANewBoxReplacesTheGlobal) {
    build();
    const engine::Group* first = g().vol_dis.get();
    build();
    EXPECT_NE(g().vol_dis.get(), first);
}

TEST_F(VolumeBox, PaintingRelightsTheDotsAndNeedsNoBox) {
    game::require<game::l_volUI>()->paintVolumeDots(4);  // no box yet: nothing to paint
    EXPECT_FALSE(g().vol_dis);
    build();
    // Going from 10 to 0 shows that dots are also switched off again; 12 and -1 are out of range
    // and must end as 10 and 0.
    for (const int lit : {4, 10, 0, 12, -1}) {
        game::require<game::l_volUI>()->paintVolumeDots(lit);
        EXPECT_EQ(litNow(), std::clamp(lit, 0, game::kVolumeDots)) << lit;
    }
}

} // namespace
