/*
 * Lays out the level-complete panel from fixed coordinates and returns handles to the parts that
 * change later. buildCompletePanel draws the body first and then the title, stars, boxes, rows,
 * spirit icon and buttons into one group, and this order is also the stacking order. Values start
 * as placeholder text, and flashes, flares and gold stars start at alpha 0, so the panel first
 * shows its resting state. The positions derive from the body's rectangle, except for several
 * fixed heights that must be moved by hand along with it.
 */
#include "ingame/CompletePanel.h"

#include "engine/display/Display.h"

namespace game::ingame {
namespace {

namespace d = engine::display;
using engine::ObjRef;

constexpr double kBodyLeft = 53, kBodyTop = 50, kBodyW = 290, kBodyH = 244;
// 53 + 290 / 2 = 198; the stars, the header and the two score boxes are set out around this x.
constexpr double kCentreX = kBodyLeft + kBodyW / 2;
constexpr double kHeaderY = 70;
constexpr double kRowTop = 192, kRowStep = 24;
constexpr double kValueX = kBodyLeft + 185;  // the centre of a row's value box
constexpr double kSideX = kBodyLeft + kBodyW + 45;  // the centre of the button column
const engine::Color kOrange{255, 155, 47, 255};

// Rows 0 to 3 are centred at 192, 216, 240 and 264, the last one 30 above the body's bottom edge
// at 294.
double rowY(int row) { return kRowTop + row * kRowStep; }

void frameBody(FrameArt& art, const ObjRef<engine::Group>& g) {
    auto body = d::newRoundedRect(kBodyLeft, kBodyTop, kBodyW, kBodyH, 12, g);
    body->setFillColor(20, 12, 36);
    body->alpha = 0.95;
    const double right = kBodyLeft + kBodyW, bottom = kBodyTop + kBodyH;
    // The edges are 16 shorter than the body because each 16-point corner piece is centred on a
    // corner and covers 8 points of both edges meeting there.
    art.image("bdr_horz", kBodyW - 16, 8, g, kCentreX, kBodyTop);
    art.image("bdr_horz", kBodyW - 16, 8, g, kCentreX, bottom);
    art.image("bdr_vert", 8, kBodyH - 16, g, kBodyLeft, kBodyTop + kBodyH / 2);
    art.image("bdr_vert", 8, kBodyH - 16, g, right, kBodyTop + kBodyH / 2);
    for (double x : {kBodyLeft, right})
        for (double y : {kBodyTop, bottom}) art.image("bdr_corn", 16, 16, g, x, y);
    auto band = art.image("LC_highlight", kBodyW - 10, 28, g, kCentreX, kHeaderY);
    band->alpha = 0.45;
    auto bar = art.image("bar_highlight", kBodyW - 20, 20, g, kCentreX, kHeaderY);
    bar->alpha = 0.25;
}

void tint(const ObjRef<>& text, const engine::Color& c) {
    // A handle that is no BitmapText is left as it is, and the colour's alpha is not used.
    if (auto t = text.as<BitmapText>()) t->setColor(c.r, c.g, c.b);
}

void buildStars(CompletePanel& p, FrameArt& art) {
    const double xs[] = {kCentreX - 60, kCentreX, kCentreX + 60};
    const double ys[] = {112, 104, 112};
    const double sizes[] = {44, 56, 44};
    // Made before the stars so that it lies behind them.
    p.centreFlash = art.image("flash_blue", 128, 64, p.group, kCentreX, ys[1]);
    p.centreFlash->alpha = 0;
    p.centreFlash->xScale = p.centreFlash->yScale = 0.01;
    for (int i = 0; i < 3; ++i) {
        StarPlace& s = p.stars[i];
        s.black = art.image("star_base_blk", sizes[i], sizes[i], p.group, xs[i], ys[i]);
        // Each flare is half as large again as its star, 66 for 44 and 84 for 56, and lies between
        // the black star and the gold one.
        s.flare = art.image("star_flar", sizes[i] * 1.5, sizes[i] * 1.5, p.group, xs[i], ys[i]);
        s.flare->alpha = 0;
        s.gold = art.image("star_base_gold", sizes[i], sizes[i], p.group, xs[i], ys[i]);
        s.gold->alpha = 0;
        // Taken while the gold star still has its built scale, so that an animation can return to
        // it.
        s.orgScale = s.gold->xScale;
    }
}

ObjRef<> box(double cx, double cy, double w, double h, const ObjRef<engine::Group>& g) {
    // The rectangle is placed by its top left corner, so a box centred at 238 and 70 wide starts
    // at 203.
    auto r = d::newRoundedRect(cx - w / 2, cy - h / 2, w, h, 4, g);
    r->setFillColor(0, 0, 0);
    r->alpha = 0.5;
    return r;
}

void buildBoxes(CompletePanel& p) {
    const double y = 154;
    // The boxes span 66 to 190 and 206 to 330; the 120-wide texts start 2 points inside them, at
    // 68 and 208.
    box(kCentreX - 70, y, 124, 40, p.group);
    box(kCentreX + 70, y, 124, 40, p.group);
    p.scoreLabel = boxText(stringLine(23), kCentreX - 130, y - 18, 120, 14, p.group);
    p.obj_score = boxText("    ", kCentreX - 130, y - 2, 120, 16, p.group);
    p.bestLabel = boxText(stringLine(30), kCentreX + 10, y - 18, 120, 14, p.group);
    // Shares the region of bestLabel, so only one of the two may be visible at a time.
    p.newBest = boxText(stringLine(29), kCentreX + 10, y - 18, 120, 14, p.group);
    tint(p.newBest, {255, 255, 0, 255});
    p.newBest->alpha = 0;
    p.num_highscore = boxText("0", kCentreX + 10, y - 2, 120, 16, p.group);
}

void buildRows(CompletePanel& p, FrameArt& art, double skillPoints) {
    // String-table lines in the order of Row; changing the enum means changing this list too.
    const int labels[] = {34, 35, 36, 3};
    for (int i = 0; i < 4; ++i) {
        const double y = rowY(i);
        TallyRow& row = p.rows[i];
        row.label = boxText(stringLine(labels[i]), kBodyLeft + 10, y - 7, 135, 14, p.group);
        box(kValueX, y, 70, 18, p.group);
        row.value = boxText("    ", kValueX - 30, y - 6, 60, 12, p.group);
    }
    // The flashes are 32 high on rows 24 apart, so they are made after all four rows to lie over
    // the neighbouring boxes as well. FreezeRow gets none, and its flash handle stays empty.
    for (int i : {TimeRow, GemRow}) {
        p.rows[i].flash = art.image("flash_blue", 64, 32, p.group, kValueX, rowY(i));
    }
    p.rows[SkillRow].flash = art.image("flash_orange", 64, 32, p.group, kValueX, rowY(SkillRow));
    p.scoreFlash = art.image("flash_blue", 96, 32, p.group, kCentreX - 70, 158);
    for (const ObjRef<>& flash : {p.rows[TimeRow].flash, p.rows[GemRow].flash, p.rows[SkillRow].flash, p.scoreFlash}) {
        flash->alpha = 0;
        flash->xScale = flash->yScale = 0.01;
    }
    tint(p.rows[SkillRow].label, kOrange);
    tint(p.rows[SkillRow].value, kOrange);
    const double skillY = rowY(SkillRow);
    box(kValueX + 72, skillY, 58, 18, p.group);
    p.skillPointsBox = boxText(skillPoints, kValueX + 47, skillY - 6, 50, 12, p.group);
    tint(p.skillPointsBox, kOrange);
    // Halfway between the gem row at 216 and the freeze row at 240: the 44-high box runs from 206
    // to 250 and spans both value boxes.
    const double gemY = rowY(GemRow) + 12;
    p.GemRec = box(kValueX + 72, gemY, 58, 44, p.group);
}

void buildSpiritIcon(CompletePanel& p) {
    FrameArt spirits("is_lm_spirits");
    p.spiritExcape = spirits.image("gen_spirit", 25, 21, p.group, kValueX + 50, kRowTop);
    // Stands on the time row, hidden until a caller turns it on.
    p.spiritExcape->isVisible = false;
}

void buildButtons(CompletePanel& p, FrameArt& art) {
    auto column = d::newGroup(p.group);
    column->name = "buttonGroup";
    auto backing = d::newRoundedRect(kSideX - 40, 60, 80, 220, 10, column);
    backing->setFillColor(20, 12, 36);
    backing->alpha = 0.95;
    for (double y : {60.0, 280.0}) {
        // The 14 by 80 piece is turned by 90 degrees to run along the backing's 80-wide top and
        // bottom edges.
        auto side = art.image("border_side", 14, 80, column, kSideX, y);
        side->rotation = 90;
    }
    const auto button = [&](double y, double size, const char* icon, const char* id) {
        Button b = configButton(art, column, kSideX, y, size, icon, size * 0.6);
        // The id goes on the button's group, so a tap on its base or icon reaches the same
        // listener.
        routeTapsToLevel(b.group, id);
        return ObjRef<>(b.group);
    };
    p.lvlMenuBut = button(100, 54, "btn_num", "com_lvlmenu");
    p.nextLevelBut = button(170, 65, "btn_next", "com_nextLvl");
    p.replayBut = button(240, 54, "btn_replay", "com_replay");
}

} // namespace

CompletePanel buildCompletePanel(const ObjRef<engine::Group>& group, FrameArt& art, double skillPoints) {
    CompletePanel p;
    // Set before the helpers run, as most of them draw into p.group.
    p.group = group;
    frameBody(art, group);
    p.title = boxText(stringLine(31), kCentreX - 100, kHeaderY - 8, 200, 16, group);
    tint(p.title, kOrange);
    p.levelInfo = boxText(" ", kBodyLeft + kBodyW - 70, kHeaderY - 8, 60, 16, group);
    buildStars(p, art);
    buildBoxes(p);
    buildRows(p, art, skillPoints);
    buildSpiritIcon(p);
    buildButtons(p, art);
    return p;
}

} // namespace game::ingame
