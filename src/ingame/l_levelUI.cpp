/*
 * Lays out the level's controls for the visible area measured in the constructor and publishes
 * each part in the LevelHudFields of gameUI_dis. createlevelUI first makes sure that group exists,
 * then has the build helpers fill it, and finally settles what is hidden and what lies in front.
 * The helpers draw through art_, which is set only during that call. Only refreshSpiritBar is
 * meant for later use: it finds the bar through the group's fields and places it again from the
 * saved power.
 */
#include "ingame/l_levelUI.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "ingame/LevelArt.h"
#include "shell/Game.h"
#include "shell/l_gameMain.h"

namespace game {
namespace {

namespace d = engine::display;
using engine::ObjRef;

// 12 + 1000 / 30: the limit's factor at the top power, where the bar is full.
constexpr double kTopPowerFactor = 45.333333333333336;
// Member i stands at the gear's x plus 53 + 50 * i: with the gear at 32 that is 85, 135, 185, 235
// and 285.
constexpr double kMemberStep = 50, kFirstMember = 53;
constexpr double kClosedRecW = 20, kRecH = 54;
constexpr double kGlow = 8;

// The two lists run in step: entry i gives a button's tap id and its icon, and buildSlideOut
// treats 0, 1 and 4 specially.
const char* kMembers[] = {"sound", "music", "num", "avatar", "bomb"};
const char* kMemberIcons[] = {"btn_sound", "btn_music", "btn_num", "btn_avatar_base", "thebomb"};

// Gives 0 while no save is loaded, so the HUD can be built without one.
double saved(SaveField GlobalSaveRecord::*field) {
    const auto& saves = globals().g_saveData;
    return saves.empty() ? 0 : (saves[1].*field).num();
}

// Whether the handle was given an object at all, removed or freed since:
// a handle that never held one shares no owner with anything.
bool everSet(const ObjRef<engine::Group>& ref) {
    // An empty weak_ptr orders equal to any other empty one, while one whose object has been freed
    // still has its control block and orders before or after. A plain test of the handle cannot
    // tell these two cases apart.
    const std::weak_ptr<engine::Group> none;
    return ref.weak().owner_before(none) || none.owner_before(ref.weak());
}

ObjRef<> blackRect(double left, double top, double w, double h, double alpha, engine::Parent parent) {
    auto r = d::newRect(left, top, w, h, parent);
    r->setFillColor(0, 0, 0);
    r->alpha = alpha;
    return r;
}

} // namespace

l_levelUI::l_levelUI() {
    const auto& view = engine::Engine::current().viewport();
    originX_ = view.screenOriginX();
    originY_ = view.screenOriginY();
    // A negative origin is the margin outside the 480-wide content, and it counts on both sides:
    // an origin of -40 gives a width of 560.
    W_ = 480 + 2 * -originX_;
    H_ = engine::kContentHeight + 2 * -originY_;
}

// Grows evenly with the power: on a 480-wide view, power 500 gives 480 / 45.33 * 28.67, about 304.
double l_levelUI::spiritBarLimit(double power) const { return W_ / kTopPowerFactor * (12 + power / 30); }

void l_levelUI::makeLevelGroups() {
    engine::log("HUD: gameUI_dis was removed; the level groups are made afresh");
    regenGameCore();
}

engine::ObjRef<engine::Group> l_levelUI::createlevelUI() {
    Globals& g = globals();
    ingame::FrameArt art("is_lm_level_ui");
    // Points at a local, so the helpers that use it can run only until it is cleared at the end of
    // this function.
    art_ = &art;
    gearX_ = originX_ + 32;
    // Follows the lower edge of the view: an originY_ of -20 puts the gear at 310, plus yOffSet.
    gearY_ = 290 - originY_ + g.yOffSet;
    // Step 1 and 2: an empty group when there is none, the level's groups
    // afresh when the one there was has been removed from the display.
    if (!g.gameUI_dis && everSet(g.gameUI_dis)) makeLevelGroups();
    // Tested again after the groups were made afresh, so either way there is a group to build
    // into.
    if (!g.gameUI_dis) g.gameUI_dis = d::newGroup();
    auto hud = g.gameUI_dis;
    auto& f = hud->data<LevelHudFields>();
    f.screen_overlay = blackRect(originX_, originY_, W_, H_, 0, hud);
    f.slider_left = d::newGroup(hud);
    auto rec = d::newRoundedRect(gearX_ - kClosedRecW / 2, gearY_ - kRecH / 2, kClosedRecW, kRecH, 10, f.slider_left);
    rec->setFillColor(20, 12, 36);
    rec->alpha = 0.85;
    rec->isVisible = false;
    f.myRec = rec;
    buildGear(f, hud);
    buildSlideOut(f);
    buildReplay(f, hud);
    art.image("btn_config_base_highlit", 60, 60, f.GEAR);
    buildSpiritBar(f);
    buildTimeFreeze(f, hud);
    buildBorders(f);
    // The order is settled once everything exists: the members start hidden in front of their
    // backing, the overlay goes behind the rest of the HUD, and the gear comes last so that it
    // covers the slide-out's inner end.
    for (const auto& member : f.GEAROBJECTS) {
        member->isVisible = false;
        member->toFront();
    }
    f.myRec->toBack();
    f.screen_overlay->toBack();
    f.GEAR->toFront();
    art_ = nullptr;
    return hud;
}

void l_levelUI::buildGear(LevelHudFields& f, const engine::ObjRef<engine::Group>& hud) {
    f.GEAR = d::newGroup(hud);
    f.GEAR->x = gearX_;
    f.GEAR->y = gearY_;
    art_->image("btn_config_base", 60, 60, f.GEAR);
    f.gear = art_->image("btn_config_gear", 44, 44, f.GEAR);
    f.gearStop = art_->image("btn_red_off", 44, 44, f.GEAR);
    f.gearStop->isVisible = false;
    // Both names refer to the same group, so a change to one shows in the other.
    f.GearBut = f.GEAR;
    ingame::routeTapsToLevel(f.GEAR, "pause_in");
}

void l_levelUI::buildSlideOut(LevelHudFields& f) {
    for (int i = 0; i < 5; ++i) {
        const bool bomb = i == 4;
        ingame::Button b = ingame::configButton(*art_, f.slider_left, gearX_ + kFirstMember + kMemberStep * i, gearY_,
                                                52, kMemberIcons[i], 34, !bomb);
        f.GEAROBJECTS[i] = b.group;
        ingame::routeTapsToLevel(b.group, kMembers[i]);
        if (i == 0) {
            f.buttonimage = b.icon;
            f.offObj = art_->image("btn_red_off", 34, 34, b.group);
            // The saved setting is used directly as the alpha of the red "off" mark: 0 leaves it
            // unseen, 1 shows it fully.
            f.offObj->alpha = saved(&GlobalSaveRecord::sound_setting);
            // The label stands at (200, 140) of the screen, so it shows with member 1.
            f.levelText = boxText("0-0", 200 - b.group->x, 140 - b.group->y, 80, 24, b.group);
        } else if (i == 1) {
            f.myOff = art_->image("btn_red_off", 34, 34, b.group);
            f.myOff->alpha = saved(&GlobalSaveRecord::music_setting);
        } else if (bomb) {
            f.bombText = boxText(saved(&GlobalSaveRecord::skill_bombs), 2, 6, 22, 16, b.group);
        }
    }
}

void l_levelUI::buildReplay(LevelHudFields& f, const engine::ObjRef<engine::Group>& hud) {
    // Keeps 32 from the right edge of the view: with an origin of -40 and a width of 560 it stands
    // at 488, the edge being at 520.
    ingame::Button b = ingame::configButton(*art_, hud, originX_ + W_ - 32, gearY_, 60, "btn_replay_drk", 40, false);
    f.REPLAY = b.group;
    f.replayBase = b.base;
    f.replayImage = b.icon;
    f.replayStop = art_->image("btn_red_off", 44, 44, b.group);
    f.replayStop->isVisible = false;
    art_->image("btn_config_base_highlit", 60, 60, b.group);
    ingame::routeTapsToLevel(f.REPLAY, "replay");
}

void l_levelUI::buildSpiritBar(LevelHudFields& f) {
    const double left = originX_, top = originY_;
    // Made without a parent, so hiding or moving the HUD group does not affect the bar.
    f.SB_DISGROUP = d::newGroup();
    f.SB_DISGROUP->isVisible = false;
    blackRect(left, top, W_, 18, 200.0 / 255, f.SB_DISGROUP);
    art_->image("nSpiritBar_gry", W_, 20, f.SB_DISGROUP, left + W_ / 2, top + 0.5 + 10)->alpha = 0.6;
    f.SB_IMAGECOLOR = d::newGroup(f.SB_DISGROUP);
    f.SB_IMAGECOLOR->y = top + 0.5;
    // The full bar's top-right corner at the group's origin: green up to the limit.
    art_->image("nSpiritBar_green", W_, 20, f.SB_IMAGECOLOR, -W_ / 2, 10);
    art_->image("flash_blue", 48, 24, f.SB_IMAGECOLOR, 0, 10)->rotation = 90;
    // The mask covers the visible width beyond the limit (480 on a 480-wide screen).
    f.SB_ARROW = blackRect(0, top, W_, 17, 150.0 / 255, f.SB_DISGROUP);
    art_->image("nSpiritBar_hlight", W_, 20, f.SB_DISGROUP, left + W_ / 2, top - 1 + 10)->alpha = 0.4;
    // Comes last because it needs both the coloured group and the mask. It finds them through
    // gameUI_dis, which therefore must already hold this HUD.
    refreshSpiritBar();
}

void l_levelUI::refreshSpiritBar() {
    auto* f = fieldsOf<LevelHudFields>(globals().gameUI_dis);
    if (!f || !f->SB_IMAGECOLOR || !f->SB_ARROW) return;
    const double limitX = originX_ + spiritBarLimit(saved(&GlobalSaveRecord::skill_power));
    f->SB_IMAGECOLOR->x = limitX;
    f->resetX = limitX;
    f->orGX = limitX + 1;
    // The mask is placed by its centre, so half its width is added to put its left edge just past
    // the limit. On a 480-wide view with power 0 the limit is about 127, the edge 128 and the
    // centre 368.
    f->SB_ARROW->x = f->orGX + f->SB_ARROW->width() / 2;
}

void l_levelUI::buildTimeFreeze(LevelHudFields& f, const engine::ObjRef<engine::Group>& hud) {
    f.timefreeze_dis = d::newGroup(hud);
    f.timefreeze_dis->x = 240;
    f.timefreeze_dis->y = gearY_;
    f.timefreeze_dis->isVisible = false;
    // The hit area: a base drawn at alpha 0 that still takes taps.
    auto hitArea = art_->image("btn_config_base", 60, 60, f.timefreeze_dis);
    hitArea->alpha = 0;
    hitArea->isHitTestable = true;
    f.freezePlate = art_->image("time_freeze_base", 128, 48.5, f.timefreeze_dis);
    art_->image("frozen_hl", 128, 48.5, f.timefreeze_dis);
    art_->image("btn_config_base_hl", 128, 48.5, f.timefreeze_dis);
    art_->image("clockNoBackgrnd", 34, 34, f.timefreeze_dis, -30, 0);
    f.FT_TEXT = boxText(saved(&GlobalSaveRecord::skill_totemtime), 0, -10, 40, 20, f.timefreeze_dis);
    ingame::routeTapsToLevel(f.timefreeze_dis, "timefreeze");
}

// Like the spirit bar, the glows have no parent and start hidden. yOffSet moves the bottom one
// down and lengthens the side ones, so that they still meet. BORDER keeps the order of the table:
// top, bottom, left, right.
void l_levelUI::buildBorders(LevelHudFields& f) {
    const double yOff = globals().yOffSet;
    struct Edge {
        double left, top, w, h;
        engine::GradientDirection dir;
    };
    const Edge edges[] = {
        {originX_, originY_, W_, kGlow, engine::GradientDirection::Down},
        {originX_, H_ + originY_ - kGlow + yOff, W_, kGlow, engine::GradientDirection::Up},
        {originX_, originY_, kGlow, H_ + yOff, engine::GradientDirection::Left},
        {originX_ + W_ - kGlow, originY_, kGlow, H_ + yOff, engine::GradientDirection::Right},
    };
    for (int i = 0; i < 4; ++i) {
        auto glow = d::newRect(edges[i].left, edges[i].top, edges[i].w, edges[i].h);
        glow->setFillGradient({0, 0, 255, 255}, {0, 0, 0, 0}, edges[i].dir);
        glow->alpha = 0.6;
        glow->isVisible = false;
        f.BORDER[i] = glow;
    }
}

} // namespace game
