/*
 * Builds the box shown after a lost level, laying every part out from one centre point and leaving
 * the group in gameLost_dis, with both buttons handing their taps to the level by id.
 */
#include "ingame/l_levelFailUI.h"

#include "engine/display/Display.h"
#include "ingame/LevelArt.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"

namespace game {
namespace {

namespace d = engine::display;

constexpr double kPanelX = 240, kPanelY = 228, kPanelW = 230, kPanelH = 104;
constexpr double kButtonSize = 54;
constexpr int kTitleLine = 41;

void addFrame(ingame::FrameArt& art, const engine::ObjRef<engine::Group>& group) {
    auto panel = d::newRoundedRect(kPanelX - kPanelW / 2, kPanelY - kPanelH / 2, kPanelW, kPanelH, 10, group);
    panel->setFillColor(20, 12, 36);
    panel->alpha = 0.95;
    for (double y : {kPanelY - kPanelH / 2, kPanelY + kPanelH / 2}) {
        // The strip is made 14 wide and 246 long and then turned on its side, so it lies along the
        // top edge (y 176) and the bottom edge (y 280) and reaches 8 past the panel at each end.
        auto side = art.image("border_side", 14, kPanelW + 16, group, kPanelX, y);
        side->rotation = 90;
    }
    art.image("LC_highlight", 210, 28, group, kPanelX, kPanelY - 24)->alpha = 0.45;
    art.image("bar_highlight", 200, 20, group, kPanelX, kPanelY - 24)->alpha = 0.25;
}

} // namespace

void l_levelFailUI::createUI() {
    Globals& g = globals();
    if (g.gameLost_dis) cleanGroup(g.gameLost_dis);
    auto group = d::newGroup();
    group->name = "gameLost_dis";
    g.gameLost_dis = group;
    ingame::FrameArt art("is_lm_level_ui");
    addFrame(art, group);
    auto title = boxText(stringLine(kTitleLine), kPanelX - 100, kPanelY - 36, 200, 24, group);
    title->setColor(255, 155, 47);
    const auto button = [&](double x, const char* icon, const char* id) {
        ingame::Button b = ingame::configButton(art, group, x, kPanelY + 20, kButtonSize, icon, 32);
        ingame::routeTapsToLevel(b.group, id);
        return engine::ObjRef<>(b.group);
    };
    // The buttons stand at x 196 and 284, and their handles are kept in the group's data, where
    // code holding only gameLost_dis finds them.
    auto& fields = group->data<LevelFailFields>();
    fields.menuButton = button(kPanelX - 44, "btn_num", "com_lvlmenu");
    fields.replayButton = button(kPanelX + 44, "btn_replay", "com_replay");
    group->toFront();
}

} // namespace game
