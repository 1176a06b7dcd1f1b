/*
 * Checks the pop-up that asks whether to quit. The tests open it in a bare game, find its buttons
 * on the stage by id and hand made-up taps to its handler. They read the result from the globals:
 * whether the pop-up is still there and which screen the back key now belongs to. The tick's tests
 * run once per platform profile and listen for the system's exit event instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "frontend/l_exitGameUI.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"
#include "support/FreshGame.h"

namespace {

using game::l_exitGameUI;

class QuitPopup : public ::testing::Test, public testsupport::FreshGame {
protected:
    // The profile is a parameter so that the tick's fixture below can run the same pop-up as
    // another platform; the other tests use linux.
    explicit QuitPopup(const char* profile = "linux") : FreshGame({.profile = profile}) {
        game::require<game::cleangroup>();
    }
    std::shared_ptr<l_exitGameUI> popup() { return game::require<l_exitGameUI>(); }
    // The pop-up's buttons by their ids, as a player finds them on the screen.
    engine::ObjRef<> control(const char* id) { return engine::ObjRef<>(app.find(id)); }
    void tap(const char* id) { popup()->onbutton(game::FakeTap(control(id), id)); }
};

TEST_F(QuitPopup, OpensInFrontWithTheCrossAndTheTick) {
    // Something must already be on the stage, or being in front would prove nothing. The last
    // child of the stage is the one drawn on top.
    engine::display::newRect(0, 0, 10, 10);
    popup()->createUI();
    ASSERT_TRUE(g().gameExit);
    EXPECT_EQ(app.stage().child(app.stage().numChildren()), g().gameExit.get());
    for (const char* id : {"cancel", "check"}) {
        ASSERT_TRUE(control(id)) << id;
        EXPECT_EQ(control(id)->parent(), g().gameExit.get()) << id;
    }
}

TEST_F(QuitPopup, TheCrossClosesItBackToTheScreenUnderneath) {
    for (const bool inGame : {false, true}) {
        SCOPED_TRACE(inGame ? "in a level" : "on the menu");
        // The pop-up tells a running level from the menu by this group, and hands the back key to
        // "game_a" or to "main" accordingly.
        g().gameUI_dis = inGame ? engine::display::newGroup() : nullptr;
        // Emptied so that the value checked below must have been written by the cross and not left
        // from the round before.
        g().BackButton = "";
        popup()->createUI();
        tap("cancel");
        EXPECT_FALSE(g().gameExit);
        EXPECT_EQ(g().BackButton, inGame ? "game_a" : "main");
    }
}

TEST_F(QuitPopup, ACancelWithNothingOpenChangesNothing) {
    popup()->createUI();
    // Taken while the pop-up is open, since after the first cancel the button can no longer be
    // found on the stage.
    auto cross = control("cancel");
    tap("cancel");
    // A value the pop-up itself does not write. If the late tap were served, it would be replaced
    // by "main".
    g().BackButton = "levels";
    popup()->onbutton(game::FakeTap(cross, "cancel"));
    EXPECT_EQ(g().BackButton, "levels");
    EXPECT_FALSE(g().gameExit);
}

// The tick quits where the platform lets a game quit, through the exit
// event, so the save is written on the way out.
class QuitPopupTick : public QuitPopup, public ::testing::WithParamInterface<std::pair<const char*, bool>> {
protected:
    QuitPopupTick() : QuitPopup(GetParam().first) {}
};

TEST_P(QuitPopupTick, QuitsOnlyWhereThePlatformAllows) {
    std::vector<std::string> events;
    app.engine().runtime().addEventListener("system", engine::makeListener([&](engine::Event& e) {
        events.push_back(e.type);
        return false;
    }));
    popup()->createUI();
    app.advanceFrames(1);
    // Starting and opening may send system events of their own. They are dropped here, so the list
    // holds only what the tick causes.
    events.clear();
    tap("check");
    // The exit event is given a frame to arrive before the list is read. The comparison is exact,
    // so a second exit event would fail as well.
    app.advanceFrames(1);
    EXPECT_EQ(events, GetParam().second ? std::vector<std::string>{"applicationExit"} : std::vector<std::string>{});
    EXPECT_TRUE(g().gameExit) << "the tick leaves the pop-up to the exit";
}

INSTANTIATE_TEST_SUITE_P(Profiles, QuitPopupTick,
                         ::testing::Values(std::pair{"linux", true}, std::pair{"android", true},
                                           std::pair{"ios", false}, std::pair{"win-simulator", true},
                                           std::pair{"mac-simulator", true}),
                         [](const ::testing::TestParamInfo<std::pair<const char*, bool>>& row) {
                             std::string name = row.param.first;
                             // Test names may hold only letters, digits and underscores, so
                             // "win-simulator" becomes "winsimulator".
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
