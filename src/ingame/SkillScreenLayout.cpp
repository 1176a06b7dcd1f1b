/*
 * Lays out the skill screen from back to front and hands the parts that change later to
 * SkillScreenFields. Fixed coordinates place the panel and its rows, while the exit control
 * follows the visible screen's corner. Each control's id names what was tapped, and one shared
 * handler passes every tap on to l_skillUI. Pictures come from a single sheet and may be null, so
 * code that alters one tests it first; the texts, shapes and control groups do not depend on that
 * sheet.
 */
#include "ingame/SkillScreenLayout.h"

#include <string>

#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "engine/Engine.h"
#include "ingame/ScreenArt.h"
#include "ingame/l_skillUI.h"
#include "shell/Game.h"

namespace game {
namespace {

namespace d = engine::display;
using Sheet = std::shared_ptr<ImageSheetEntry>;

// The panel, centred left of the next-level control.
constexpr double kPanelX = 236, kPanelY = 160, kPanelW = 340, kPanelH = 268;
// The panel's left and top edges: 236 - 170 = 66 and 160 - 134 = 26.
constexpr double kLeft = kPanelX - kPanelW / 2, kTop = kPanelY - kPanelH / 2;
constexpr double kBarX = 228, kBarW = 180, kBarH = 20;  // the track bars' centre x
constexpr double kFirstBarY = 96, kRowStep = 48;
constexpr double kBuyX = 340, kInfoX = 386;
// The track rows lie at y 96, 144 and 192. The bomb row would be next at 240 and is raised by 6 to
// 234.
constexpr double kBombRowY = kFirstBarY + 3 * kRowStep - 6;
const engine::Color kRed{255, 0, 0, 255}, kGreen{0, 230, 0, 255};

bool onTap(engine::Event& e) {
    require<l_skillUI>()->skillTap(e);
    return true;
}

void drawPanel(const Sheet& sheet, const engine::ObjRef<Group>& group) {
    auto panel = d::newRoundedRect(kLeft, kTop, kPanelW, kPanelH, 12, group);
    panel->setFillColor(20, 12, 36);
    panel->alpha = 0.95;
    for (double y : {kTop, kTop + kPanelH}) drawFrame(sheet, "bdr_horz", kPanelW - 24, 8, group, kPanelX, y);
    for (double x : {kLeft, kLeft + kPanelW}) drawFrame(sheet, "bdr_vert", 8, kPanelH - 24, group, x, kPanelY);
    int turn = 0;
    // The corners run clockwise from the top left, so one corner picture serves all four at 0, 90,
    // 180 and 270 degrees. The turn is counted even when a corner was not drawn, which keeps the
    // angles tied to the places.
    for (auto [x, y] : {std::pair{kLeft, kTop}, {kLeft + kPanelW, kTop}, {kLeft + kPanelW, kTop + kPanelH},
                        {kLeft, kTop + kPanelH}}) {
        if (auto corner = drawFrame(sheet, "bdr_corn", 14, 14, group, x, y)) corner->rotation = 90 * turn;
        ++turn;
    }
}

void drawHeading(const Sheet& sheet, const engine::ObjRef<Group>& group, SkillScreenFields& f) {
    if (auto band = drawFrame(sheet, "LC_highlight", 200, 28, group, kPanelX - 20, kTop + 22)) band->alpha = 0.45;
    if (auto bar = drawFrame(sheet, "bar_highlight", 190, 20, group, kPanelX - 20, kTop + 22)) bar->alpha = 0.25;
    if (auto t = boxText(line(3), kPanelX - 120, kTop + 8, 200, 28, group)) t->setColor(255, 155, 47);
    const double boxX = kLeft + kPanelW - 44, boxY = kTop + 22;
    auto box = d::newRoundedRect(boxX - 27.5, boxY - 15, 55, 30, 6, group);
    box->setFillColor(0, 0, 0, 160);
    box->strokeWidth = 1;
    box->setStrokeColor(120, 90, 170);
    // Shapes and texts are both placed by their left and top here, so the 50 x 26 text sits 2.5
    // and 2 inside the 55 x 30 box centred on (362, 48).
    f.SKILLPOINTS = boxText("0", boxX - 25, boxY - 13, 50, 26, group);
}

// A 42 x 42 control with its picture over the base and the highlight.
engine::ObjRef<Group> squareControl(const Sheet& sheet, const engine::ObjRef<Group>& parent, const char* id, double x,
                                    double y, const char* picture, double pw, double ph) {
    auto c = newControl(parent, id, x, y, onTap);
    drawFrame(sheet, "btn_config_base", 42, 42, c, 0, 0);
    c->data<ControlImage>().image = drawFrame(sheet, picture, pw, ph, c, 0, 0);
    // Drawn last and therefore over the picture, which shows through only because of the low
    // alpha.
    if (auto hl = drawFrame(sheet, "btn_config_base_highlit", 42, 42, c, 0, 0)) hl->alpha = 0.35;
    return c;
}

void drawTrack(const Sheet& sheet, const engine::ObjRef<Group>& group, SkillScreenFields& f, int i) {
    static constexpr const char* kIds[] = {"power", "speed", "time"};
    static constexpr const char* kInfo[] = {"infopower", "infospeed", "infotime"};
    const double y = kFirstBarY + i * kRowStep;
    boxText(line(9 + i), kBarX - kBarW / 2, y - 30, 90, 18, group);
    // The 10 here and the 100 in the bomb row are typed out, apart from kStepCost and kBombCost. A
    // change of price has to be made in both places.
    boxText(line(12) + " 10", kBarX + 10, y - 30, 80, 18, group);
    drawFrame(sheet, "spirit_bar2", kBarW, kBarH, group, kBarX, y);
    // The fill slides inside a clip the size of the bar's inside: x = orgX is full.
    auto clip = d::newGroup(group);
    // With the clip's origin at the bar's centre, the fill below is placed from -89 to 89 whatever
    // the row.
    clip->x = kBarX;
    clip->y = y;
    const std::string mask = resourceFile("spirit_mask2" + globals().dis_scale + ".png");
    if (!mask.empty() && d::setMask(*clip, mask)) {
        // The clip stands in for the mask's soft shape: its box is the fill's
        // own size, so an empty track shows no sliver of fill.
        engine::Mask& m = *clip->maskSettings();
        m.maskScaleX = globals().dis_scale.empty() ? 0.74 : 0.37;
        m.maskScaleY = globals().dis_scale.empty() ? 0.72 : 0.36;
        // Dividing by the scale cancels it, so the scaled mask box is 178 x 18 at either
        // resolution: with a suffix 178 / 0.37 is about 481 and 18 / 0.36 is 50, without one about
        // 240.5 and 25.
        m.width = 178 / m.maskScaleX;
        m.height = 18 / m.maskScaleY;
    }
    auto fill = d::newRect(-89, -9, 178, 18, clip);
    fill->setFillGradient({120, 230, 255, 255}, {40, 110, 220, 255}, engine::GradientDirection::Down);
    f.BAR[i] = fill;
    // Taken before the fill is ever moved, this is the full-bar position that barX expects as
    // orgX; reading it later would shift the whole scale.
    f.barOrgX[i] = fill->x;
    // Added to the group after the clip, so the gloss lies over the fill, and the count text in
    // turn over the gloss.
    drawFrame(sheet, "spirit_bar_highlight2", kBarW, kBarH, group, kBarX, y);
    f.trackText[i] = boxText("0/100", kBarX - 40, y - 9, 80, 18, group);
    // The controls are 42 high and the rows 48 apart, which leaves 6 between neighbours.
    auto buy = squareControl(sheet, group, kIds[i], kBuyX, y - 8, "btn_plus", 28, 28);
    f.PLUS[i] = buy->data<ControlImage>().image;
    squareControl(sheet, group, kInfo[i], kInfoX, y - 8, "btn_info", 30, 26);
}

void drawBombRow(const Sheet& sheet, const engine::ObjRef<Group>& group, SkillScreenFields& f) {
    const double y = kBombRowY;
    auto box = d::newRoundedRect(kBarX - 87, y - 16, 174, 32, 6, group);
    box->setFillColor(0, 0, 0, 150);
    drawFrame(sheet, "bomb", 28, 28, group, kBarX - 66, y);
    auto count = d::newRoundedRect(kBarX - 46, y - 12, 40, 24, 4, group);
    // A fill with alpha 0 leaves only the outline, so the dark box behind stays visible.
    count->setFillColor(0, 0, 0, 0);
    count->strokeWidth = 1;
    count->setStrokeColor(200, 200, 200);
    f.BOMBPOINTS = boxText("0", kBarX - 44, y - 11, 36, 22, group);
    boxText(line(12) + " 100", kBarX, y - 10, 82, 20, group);
    boxText(line(13), kBarX - 87, y + 17, 174, 18, group);
    auto buy = squareControl(sheet, group, "bomb", kBuyX, y, "btn_plus", 28, 28);
    // Slot 3 follows the three tracks, the same order as the arrays plusesWhite and
    // plusesWhiteByPoints return.
    f.PLUS[3] = buy->data<ControlImage>().image;
    squareControl(sheet, group, "infobomb", kInfoX, y, "btn_info", 30, 26);
}

void drawReset(const Sheet& sheet, const engine::ObjRef<Group>& group, SkillScreenFields& f) {
    // The control sits in a group of its own that starts at alpha 0, so the reset is shown or
    // hidden as a whole through RESET_DIS.
    f.RESET_DIS = d::newGroup(group);
    f.RESET_DIS->alpha = 0;
    auto c = newControl(f.RESET_DIS, "reset", kBuyX, kBombRowY + 44, onTap);
    drawFrame(sheet, "btn-back-base", 40, 38, c, 0, 0);
    if (auto cross = drawFrame(sheet, "btn_plus", 24, 24, c, 0, 0)) {
        // An eighth of a turn makes the plus picture a cross.
        cross->rotation = 45;
        cross->setFillColor(kRed);
        c->data<ControlImage>().image = cross;
    }
    if (auto hl = drawFrame(sheet, "btn_config_base_sqr_highlit", 40, 38, c, 0, 0)) hl->alpha = 0.35;
}

// A round control with two faces, the second hidden, in a group of its own.
engine::ObjRef<Group> facedControl(const Sheet& sheet, const engine::ObjRef<Group>& group, const char* id,
                                   const char* base, double size, double x, double y, const char* face,
                                   engine::ObjRef<>& first, engine::ObjRef<>& second, engine::ObjRef<>& control) {
    auto holder = d::newGroup(group);
    auto c = newControl(holder, id, x, y, onTap);
    drawFrame(sheet, base, size, size, c, 0, 0);
    // The faces scale with the control: 0.55 of 54 is 29.7 for the exit, 0.55 of 65 is 35.75 for
    // the next level.
    first = drawFrame(sheet, face, size * 0.55, size * 0.55, c, 0, 0);
    auto check = drawFrame(sheet, "check", size * 0.55, size * 0.5, c, 0, 0);
    if (check) {
        check->setFillColor(kGreen);
        check->isVisible = false;
    }
    // Set even when the check picture is missing, so the field then holds null instead of a
    // reference from an earlier build.
    second = check;
    control = c;
    return holder;
}

} // namespace

void buildSkillScreen(const engine::ObjRef<Group>& group, SkillScreenFields& f) {
    auto sheet = require<LG>()->getImageSheet("is_lm_level_ui");
    const auto& view = engine::Engine::current().viewport();
    drawPanel(sheet, group);
    // The avatar spans x -50 to 150 and so covers the panel's left edge at 66. It has to come
    // after the panel and before the rows, whose bars begin at 138 and must lie over it.
    drawFrame(sheet, "avatar", 200, 300, group, kLeft - 16, kPanelY + 6);
    drawHeading(sheet, group, f);
    for (int i = 0; i < kTrackCount; ++i) drawTrack(sheet, group, f, i);
    drawBombRow(sheet, group, f);
    drawReset(sheet, group, f);
    // Measured from the visible area's right and bottom edges, not the content's, so the control
    // keeps to the corner on wider or taller screens. With origin 0, a 480 x 320 view and yOffSet
    // 0 it lands at (442, 280).
    const double exitX = view.screenOriginX() + view.viewableWidth() - 38;
    const double exitY = view.screenOriginY() + view.viewableHeight() - 40 - globals().yOffSet;
    f.BKBUTGRP = facedControl(sheet, group, "exit", "btn-back-base", 54, exitX, exitY, "btn_config_arrow",
                              f.MENUARROW, f.MENUCHECK, f.backbutton);
    f.NLEVELGRP = facedControl(sheet, group, "nextLevel", "btn_config_base", 65, kLeft + kPanelW + 40, kPanelY,
                               "btn_next", f.ARROW, f.CHECK, f.nextLvlButton);
}

} // namespace game
