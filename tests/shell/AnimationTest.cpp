/*
 * Checks how a kind's name and a sheet's frame index become a list of animation sequences. The
 * first tests hand getSequence small made-up indices, so the expected frame numbers can be worked
 * out on paper, and compare names, order, timing and looping. Another passes an unknown kind and
 * expects an empty result with a log line. The last makes the same call with sheets loaded through
 * the game, with and without the @15x suffix, where a frame name absent from a sheet shows as a
 * count that disagrees.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/harness/TestApp.h"
#include "shell/Game.h"
#include "shell/animation.h"

using game::animation::getSequence;

namespace {
// An index holding every frame name of the creature, explosion and effect
// sheets that the sequences use, numbered in the order given.
assets::FrameIndex indexOf(const std::vector<std::string>& names) {
    assets::FrameIndex idx;
    // The size is read before the insertion, so the first name gets 1. A repeated name would keep
    // its first number and use up none.
    for (const auto& n : names) idx.emplace(n, static_cast<int>(idx.size()) + 1);
    return idx;
}
} // namespace

TEST(Animation, ExplosionSkipsTheMissingFrame) {
    std::vector<std::string> names;
    // Fourteen letters less d leave thirteen names, and the numbering closes the gap: c is 3, e is
    // 4 and n is 13.
    for (char c = 'a'; c <= 'n'; ++c)
        if (c != 'd') names.push_back(std::string(1, c) + "_explosion");
    const auto seqs = getSequence("bomb", indexOf(names));
    ASSERT_TRUE(seqs);
    ASSERT_EQ(seqs->size(), 1u);
    const auto& s = seqs->front();
    EXPECT_EQ(s.name, "explode");
    EXPECT_EQ(s.frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(s.start, 1);
    EXPECT_EQ(s.count, 13);
    EXPECT_EQ(s.time, 800);
    EXPECT_EQ(s.loopCount, 1);
    EXPECT_FALSE(s.bounce);
}

TEST(Animation, KindsTable) {
    assets::FrameIndex idx;
    // Each prefix takes nine numbers in turn, grey_bomb_ 1 to 9, cannon_ 10 to 18 and so on up to
    // 54, so the 100 given to the bare purp_jumper below cannot collide with them.
    for (const char* prefix : {"grey_bomb_", "cannon_", "friendly_", "purp_jumper_", "bam_bounce_", "arrow_"})
        for (int k = 1; k <= 9; ++k) idx.emplace(prefix + std::to_string(k), static_cast<int>(idx.size()) + 1);
    idx.emplace("purp_jumper", 100);
    const struct {
        const char* kind;
        std::vector<std::string> names;
    } cases[] = {
        {"grey_bomb", {"idle", "anger", "eyes", "fear", "red", "laf"}},
        {"cannon_smoke", {"puff", "idle"}},
        {"friendly_1", {"idle", "anger", "eyes", "fear", "dead"}},
        {"purp_jumper", {"idle", "anger", "fear", "eyes", "laf"}},
        {"bouncer", {"bounce", "idle"}},
        {"arrow_1", {"play"}},
        {"simple_1", {"idle", "anger", "eyes", "fear", "laf"}},
    };
    for (const auto& c : cases) {
        const auto seqs = getSequence(c.kind, idx);
        ASSERT_TRUE(seqs) << c.kind;
        std::vector<std::string> names;
        for (const auto& s : *seqs) names.push_back(s.name);
        EXPECT_EQ(names, c.names) << c.kind;
    }
    // The loop has already asserted that these kinds resolve, so from here on the results are
    // dereferenced without a check.
    const auto smoke = *getSequence("cannon_smoke", idx);
    EXPECT_EQ(smoke[1].frames, (std::vector<int>{idx.at("cannon_9")})) << "idle shows the last puff frame";
    EXPECT_EQ(smoke[1].time, 0);
    const auto bouncer = *getSequence("bouncer", idx);
    // The index does hold bam_bounce_4 and 5, as 40 and 41, so a count of 5 means that the
    // sequence itself leaves them out.
    EXPECT_EQ(bouncer[0].count, 5) << "no bam_bounce_4 or 5";
    EXPECT_TRUE(bouncer[0].bounce);
    const auto jumper = *getSequence("purp_jumper", idx);
    EXPECT_EQ(jumper[0].frames.front(), 100);
    auto a = *getSequence("grey_bomb", idx), b = *getSequence("grey_bomb", idx);
    a[0].name = "changed";
    EXPECT_EQ(b[0].name, "idle") << "each call builds afresh";
}

TEST(Animation, UnknownKindLogsAndGivesNothing) {
    engine::LogQuiet quiet;
    engine::LogCapture log;
    EXPECT_FALSE(getSequence("green_blob_9", {}));
    EXPECT_TRUE(log.contains("Failed to load Animation Sequence"));
}

TEST(Animation, EverySequenceResolvesAgainstTheGeneratedSheets) {
    const struct {
        const char* kind;
        const char* sheet;
    } cases[] = {
        {"bomb", "is_lm_explode"},          {"smoke", "is_lm_explode"},       {"spiritWing", "is_lm_spirits"},
        {"spark", "is_lm_creatures"},       {"flyer_wing", "is_lm_creatures"}, {"cannon_smoke", "is_lm_cannon"},
        {"star_fx", "is_lm_spirits"},       {"blue_box_1", "is_lm_creatures"}, {"grey_bomb", "is_lm_creatures"},
        {"simple_1", "is_lm_creatures"},    {"purp_jumper", "is_lm_creatures"}, {"red_box_1", "is_lm_creatures"},
        {"yellow_bull_1", "is_lm_creatures"}, {"clinger_green", "is_lm_creatures"},
        {"friendly_1", "is_lm_creatures"},  {"bobble_head_1", "is_lm_creatures"},
        {"flyer_yellow_1", "is_lm_creatures"}, {"arrow_1", "is_lm_tutorial"}, {"bouncer", "is_lm_ep1_gameplay"},
    };
    // Declared before the game, so it is destroyed after it.
    engine::TestApp app;
    game::Game ctx;
    for (const char* suffix : {"", "@15x"}) {
        for (const auto& c : cases) {
            auto sheet = game::requireSheet(std::string(c.sheet) + suffix);
            ASSERT_TRUE(sheet) << c.sheet << suffix;
            const auto seqs = getSequence(c.kind, sheet->getFrame());
            ASSERT_TRUE(seqs) << c.kind;
            for (const auto& s : *seqs) {
                EXPECT_FALSE(s.frames.empty()) << c.kind << " " << s.name << suffix;
                // Every name the table lists is in the sheet: nothing was skipped.
                EXPECT_EQ(static_cast<int>(s.frames.size()), s.count);
                // Frame numbers count from 1, so the last valid one equals the number of frames.
                for (int f : s.frames) EXPECT_LE(f, sheet->getSheet().frames.size()) << c.kind;
            }
        }
    }
}
