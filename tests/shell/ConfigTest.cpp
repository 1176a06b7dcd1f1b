/*
 * Checks two pure choices made from the environment: which image set and scale suit a screen, and
 * which developer switches a build turns on.
 */
#include <gtest/gtest.h>

#include "shell/config.h"

namespace {

struct ScaleCase {
    double s;
    const char* model;
    const char* dis_scale;
    double img_scale;
};

TEST(DisplayScale, ByContentScaleAndModel) {
    // The model can overrule the scale: 0.5 picks the @15x set on an Android device but the plain
    // one on BNRV200, and 0.5333 gives different answers for Nook Color and Kindle Fire.
    const ScaleCase cases[] = {
        {0.5, "Android device", "@15x", 0.5},      {0.46875, "iPhone", "@15x", 0.5},
        {0.25, "Android device", "@15x", 0.5},     {0.2, "Android device", "@15x", 0.5},
        {0.5989, "Android device", "@15x", 0.5},   {0.6667, "Android device", "", 1},
        {1.0, "Simulator", "", 1},                 {0.5333, "Nook Color", "", 1},
        {0.5, "BNRV200", "", 1},                   {0.5333, "Kindle Fire", "@15x", 0.5},
        // Outside the device ranges: a small window or a 4K screen on the desktop.
        {0.75, "Linux desktop", "", 1},            {0.599, "Linux desktop", "", 1},
        {0.148, "Linux desktop", "@15x", 0.5},
    };
    for (const ScaleCase& c : cases) {
        const game::DisplayScale got = game::chooseDisplayScale(c.s, c.model);
        EXPECT_EQ(got.dis_scale, c.dis_scale) << c.s << " " << c.model;
        EXPECT_EQ(got.img_scale, c.img_scale) << c.s << " " << c.model;
    }
}

TEST(BuildSwitches, OffInAShippedBuildOnForDevelopers) {
    const game::BuildSwitches shipped = game::buildSwitches({});
    // Joined with or, so a single switch left on fails the check.
    EXPECT_FALSE(shipped.useTester || shipped.useEditor || shipped.unlockAllLevels || shipped.LoadEditor ||
                 shipped.screenshot || shipped.debugFps || shipped.forceLang || shipped.debugCannons);
    EXPECT_TRUE(shipped.gamePhysics);
    const game::BuildSwitches dev = game::buildSwitches({.dev = true, .unlock = true});
    EXPECT_TRUE(dev.useTester && dev.useEditor && dev.unlockAllLevels);
    // Developer mode alone does not open a level in the editor; that takes a level name.
    EXPECT_FALSE(dev.LoadEditor);
    // Naming a level turns on the tester and the editor without the dev option, but leaves the
    // levels locked.
    const game::BuildSwitches editor = game::buildSwitches({.editor = "ep_1_lvl_2"});
    EXPECT_TRUE(editor.useTester && editor.useEditor && editor.LoadEditor);
    EXPECT_FALSE(editor.unlockAllLevels);
}

} // namespace
