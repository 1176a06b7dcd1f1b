// The main menu's drawing, in the order of its build steps, so that the draw
// order (what lies over what) is the order below.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/files/Files.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "frontend/FrontEndTaps.h"
#include "frontend/MainMenuParts.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/dmBitmapFont.h"

namespace game {
namespace {

namespace d = engine::display;
using Sheet = std::shared_ptr<ImageSheetEntry>;

// The backdrop's unscaled size, which addBackdrop also divides by to find its scale.
constexpr double kBackdropW = 506, kBackdropH = 320;
constexpr double kRowAboveBottom = 35, kSlideStep = 47;
constexpr int kPlayLine = 1;

// Where the controls stand at this screen size.
struct MenuPlaces {
    double bottomY, gearX, skillsX, backX, centreX = 240;
    double heartX, heartY, playX, playY;
};

// Controls at the edges are measured from the visible area, so they follow the screen's shape,
// while the play button has fixed content coordinates. With top 0, height 320 and yOffSet 0,
// bottomY is 285 and heartY 197.
MenuPlaces places() {
    const VisibleArea v = visibleArea();
    MenuPlaces p{};
    p.bottomY = v.top + v.H - kRowAboveBottom + globals().yOffSet;
    p.gearX = v.left + 42;
    p.skillsX = v.left + v.W - 42;
    p.backX = v.left + 35;
    p.heartX = v.left + 46;
    p.heartY = p.bottomY - 88;
    // Right of centre, low enough to leave the title's first line readable.
    p.playX = 240 + 136;
    p.playY = 196;
    return p;
}

void place(const engine::ObjRef<>& obj, double x, double y) {
    if (!obj) return;
    obj->x = x;
    obj->y = y;
}

// A loose picture of the resource directory, name + dis_scale + extension.
engine::ObjRef<engine::Image> loosePicture(const std::string& name, const char* ext, double w, double h,
                                           engine::Parent parent) {
    // dis_scale is part of the file name, so the picture has to exist under the suffix in use. If
    // it does not, the result is empty and callers must test it.
    const std::string file = name + globals().dis_scale + ext;
    auto path = engine::files::pathFor(file, engine::files::Dir::Resource);
    auto image = path ? d::newImageRect(*path, w, h, parent) : engine::ObjRef<engine::Image>();
    if (!image) engine::log("No picture " + file + ": the menu is built without it");
    return image;
}

// Scaled to cover the visible area; where the picture already covered it,
// it stays at its size.
void addBackdrop() {
    Globals& g = globals();
    auto backdrop = loosePicture("lm_backGround", ".jpg", kBackdropW, kBackdropH, g.coreMenu_dis);
    if (!backdrop) return;
    backdrop->name = "lm_backGround";
    const VisibleArea v = visibleArea();
    // One factor for both axes keeps the proportions, and the larger one wins so that no edge is
    // left bare. An area of 568 x 320 gives 568 / 506, about 1.12; one of 480 x 320 stays at 1.
    const double scale = std::max({1.0, v.W / kBackdropW, v.H / kBackdropH});
    backdrop->xScale = backdrop->yScale = scale;
    place(backdrop, 240, 160);
    // Objects are added on top, so without this the picture would cover whatever coreMenu_dis
    // already holds.
    backdrop->toBack();
    engine::transition::to(backdrop, {.alpha = 0.7, .time = 600});
}

// A control of base, icon and glow in a group of its own; the base takes the taps.
engine::ObjRef<engine::Group> roundButton(const Sheet& ui, const engine::ObjRef<engine::Group>& parent,
                                          const std::string& id, const char* icon, double size, double iconW,
                                          double iconH, double glowSize) {
    // The base goes in first, and addSlideOutButtons relies on that when it asks for child 1. The
    // group is returned even if pictures are missing, so callers may place it without a test;
    // without a base it simply takes no taps.
    auto group = d::newGroup(parent);
    auto base = frameImage(ui, "btn_config_base", size, size, group);
    auto iconImage = frameImage(ui, icon, iconW, iconH, group);
    if (auto glow = frameImage(ui, "btn_config_base_highlit", glowSize, glowSize, group)) glow->alpha = 0.5;
    if (base) {
        base->data<MenuControl>().myObj = iconImage;
        addMenuTap(base, id);
    }
    return group;
}

// Step 8: information, music and sound, hidden in the slide-out.
void addSlideOutButtons(MenuState& s, const Sheet& ui, const MenuPlaces& p) {
    const GlobalSaveRecord* rec = globals().g_saveData.empty() ? nullptr : &globals().g_saveData[1];
    s.INFO_BUT = roundButton(ui, s.slideOut, "credtis", "btn_info", 48, 34, 32, 48);
    s.MUSIC_BUT = roundButton(ui, s.slideOut, "music", "btn_music", 48, 24, 24, 48);
    s.SOUND_BUT = roundButton(ui, s.slideOut, "sound", "btn_sound", 48, 24, 24, 48);
    // Listed from the gear outwards: with gearX at 42, sound stands at 95, music at 142 and
    // information at 189.
    const engine::ObjRef<engine::Group> row[] = {s.SOUND_BUT, s.MUSIC_BUT, s.INFO_BUT};
    for (int i = 0; i < 3; ++i) {
        place(row[i], p.gearX + kSlideStep * (i + 1) + 6, p.bottomY);
        row[i]->isVisible = false;
    }
    auto musicOff = frameImage(ui, "btn_red_off", 38, 38, s.MUSIC_BUT);
    if (musicOff) {
        // The saved number is used directly as the alpha, so it is clamped to 0..1; 1 shows the
        // mark in full, and 0 or no save hides it.
        musicOff->alpha = rec ? std::clamp(rec->music_setting.num(), 0.0, 1.0) : 0;
        // The mark is stored on the base, the object that carries the tap, so it can be reached
        // from there.
        if (auto* base = s.MUSIC_BUT->child(1)) base->data<MenuControl>().myOff = musicOff;
    }
    // Its alpha is not set here but near the end of buildMainMenu, from sound_setting.
    s.soundOff = frameImage(ui, "btn_red_off", 38, 38, s.SOUND_BUT);
}

// Steps 5 and 6: the slide-out's bar, the gear's base, the heart's flash and the heart.
void addGearAndHeart(MenuState& s, const Sheet& ui, const Sheet& fe, const MenuPlaces& p) {
    Globals& g = globals();
    // The bar lies in slideOut, the first group added to mainMenu_dis, so the gear's base added
    // below is drawn over it.
    auto bar = d::newRoundedRect(0, 0, 20, 55, 10, s.slideOut);
    bar->setFillColor(0, 0, 0);
    bar->alpha = 0.6;
    bar->setStrokeColor(69, 42, 108);
    bar->strokeWidth = 2;
    place(bar, p.gearX + 30, p.bottomY);
    s.bar = bar;
    if (auto base = frameImage(ui, "btn_config_base", 72, 72, g.mainMenu_dis)) {
        place(base, p.gearX, p.bottomY);
        addMenuTap(base, "gear");
    }
    MainMenuFields& f = g.mainMenu_dis->data<MainMenuFields>();
    if (auto flash = frameImage(fe, "flash_blue", 80, 80, g.mainMenu_dis)) {
        place(flash, p.heartX, p.heartY);
        // The flash starts hidden at almost no size and is kept in heartFlash for later use. It is
        // added before the heart's group, so it lies behind the heart.
        flash->xScale = flash->yScale = 0.001;
        flash->isVisible = false;
        f.heartFlash = flash;
    }
    // The heart's pictures are placed relative to this group: the small red one sits 18 right and
    // 20 down of the centre, and is shown only when ihaveRated is 1.
    auto heart = d::newGroup(g.mainMenu_dis);
    place(heart, p.heartX, p.heartY);
    const bool rated = !g.g_saveData.empty() && g.g_saveData[1].ihaveRated.num() == 1;
    if (auto red = frameImage(fe, "heart_red", 40, 40, heart)) {
        place(red, 18, 20);
        red->rotation = 20;
        red->alpha = 0.8;
        red->isVisible = rated;
        f.heartr = red;
    }
    if (auto big = frameImage(fe, "heart", 80, 80, heart)) {
        big->rotation = 20;
        f.heartb = big;
    }
    f.heart = heart;
    // The listener is on the group, not on a picture, so the heart has its tap even if one picture
    // failed to load.
    addMenuTap(heart, "heart");
}

// Step 9: the play button with its flash, glow and label.
void addPlay(MenuState& s, const Sheet& fe, const MenuPlaces& p) {
    Globals& g = globals();
    // Flash, glow and play picture are added in this order so that the first two lie behind the
    // button.
    auto flash = frameImage(fe, "flash_blue", 146, 146, g.mainMenu_dis);
    if (flash) {
        place(flash, p.playX, p.playY);
        flash->xScale = flash->yScale = 0.01;
    }
    auto glow = frameImage(fe, "play_hightlight", 134, 95, g.mainMenu_dis);
    if (glow) {
        place(glow, p.playX, p.playY);
        glow->alpha = 0.6;
    }
    if (auto play = frameImage(fe, "play", 146, 104, g.mainMenu_dis)) {
        place(play, p.playX, p.playY);
        MenuControl& c = play->data<MenuControl>();
        // Either may be empty when its frame is missing, so whoever reads them from the button has
        // to test them.
        c.myflash = flash;
        c.myHighLight = glow;
        addMenuTap(play, "play");
    }
    BitmapTextOptions o;
    o.fontName = "FONT1";
    o.text = stringLine(kPlayLine);
    // Half the box is taken off each way to centre the label on the button: a 96 x 44 box around
    // (376, 196) starts at (328, 174).
    o.x = p.playX - 48;
    o.y = p.playY - 22;
    o.rWidth = 96;
    o.rHeight = 44;
    o.rFlowX = o.rFlowY = "center";
    o.parent = g.mainMenu_dis;
    if (auto label = require<dmBitmapFont>()->newText(o)) {
        label->setColor(255, 155, 47);
        // Set before the rotation, so that the text tilts about its middle and stays on the
        // button.
        label->setReferencePoint(engine::ReferencePoint::Center);
        label->rotation = -15;
        s.playLabel = label;
    }
}

// Steps 10 and 11: the skills button, then the gear image over the gear's base.
void addSkillsAndGear(MenuState& s, const Sheet& ui, const MenuPlaces& p) {
    Globals& g = globals();
    place(roundButton(ui, g.mainMenu_dis, "avatar", "btn_avatar_base", 72, 44, 44, 76), p.skillsX, p.bottomY);
    // Only a picture: the taps go to the base that addGearAndHeart placed at the same spot. It is
    // kept in s.gear apart from that base, so it can be moved on its own.
    if (auto gear = frameImage(ui, "btn_config_gear", 50, 50, g.mainMenu_dis)) {
        place(gear, p.gearX, p.bottomY);
        s.gear = gear;
    }
    if (auto glow = frameImage(ui, "btn_config_base_highlit", 72, 72, g.mainMenu_dis)) {
        place(glow, p.gearX, p.bottomY);
        glow->alpha = 0.5;
    }
}

// Step 13: the social page, and the game network where the platform has one.
void addNetworkButtons(const Sheet& fe, const MenuPlaces& p) {
    Globals& g = globals();
    if (auto social = frameImage(fe, "FaceBook_128x128", 38, 38, g.mainMenu_dis)) {
        place(social, p.skillsX - 60, p.bottomY);
        addMenuTap(social, "facebook");
    }
    namespace sys = engine::system;
    // The simulator and Android stop here with the social button alone.
    if (sys::environment() == "simulator" || sys::platformName() == "Android") return;
    if (auto network = frameImage(fe, "gamecenter", 38, 38, g.mainMenu_dis)) {
        place(network, p.skillsX - 100, p.bottomY);
        addMenuTap(network, "gamecenter");
    }
}

// Step 14: the shared back button, transparent, in coreMenu_dis.
void addBackButton(const Sheet& fe, const MenuPlaces& p) {
    Globals& g = globals();
    auto group = d::newGroup(g.coreMenu_dis);
    group->alpha = 0;
    place(group, p.backX, p.bottomY);
    auto base = frameImage(fe, "btn-back-base", 54, 54, group);
    frameImage(fe, "btn_config_arrow", 24, 28, group);
    if (auto glow = frameImage(fe, "btn_config_base_sqr_highlit", 54, 54, group)) glow->alpha = 0.5;
    MainMenuFields& f = g.mainMenu_dis->data<MainMenuFields>();
    // backButton and backbutton are two fields that differ only in case: the first holds the whole
    // group, the second the base picture, which buttonObj holds as well. The group is recorded
    // even when the base is missing.
    f.backButton = group;
    if (!base) return;
    // The mode is set on the base before its tap is added, so a tap finds it in place.
    base->data<MenuBackMode>().mode = "mainmenu";
    f.backbutton = f.buttonObj = base;
    addMenuTap(base, "back");
}

} // namespace

// Needs both menu groups and draws nothing if either is missing. The steps depend on their order,
// both for what lies over what and because slideOut must exist before the bar and buttons are put
// in it.
void buildMainMenu(MenuState& s) {
    Globals& g = globals();
    if (!g.mainMenu_dis || !g.coreMenu_dis) return;
    auto fe = require<LG>()->getImageSheet("is_lm_front_end_ui");
    auto ui = require<LG>()->getImageSheet("is_lm_level_ui");
    const MenuPlaces p = places();
    s.slideOut = d::newGroup(g.mainMenu_dis);
    addBackdrop();
    if (auto portal = loosePicture("lm_backPortal", ".png", 380, 343, g.mainMenu_dis)) place(portal, 220, 164);
    if (auto logo = frameImage(fe, "kel_logo", 450, 303, g.mainMenu_dis))
        place(logo, 240, 160 + engine::system::screenOriginY());
    addGearAndHeart(s, ui, fe, p);
    // The panel is added only in tester mode, and its edit row reads the editor switch and save
    // record by itself.
    if (g.switches.useTester) buildDevPanel(g.mainMenu_dis);
    addSlideOutButtons(s, ui, p);
    addPlay(s, fe, p);
    addSkillsAndGear(s, ui, p);
    // The fade acts on the whole group, so the network buttons added after this line fade in with
    // the rest.
    engine::transition::to(g.mainMenu_dis, {.alpha = 1, .time = 600});
    addNetworkButtons(fe, p);
    addBackButton(fe, p);
    // Here only a saved 1 shows the mark; any other value, or no save, hides it.
    if (s.soundOff)
        s.soundOff->alpha = !g.g_saveData.empty() && g.g_saveData[1].sound_setting.num() == 1 ? 1 : 0;
    // With the editor switch on, the saved setting decides: 1 turns LoadEditor off and 0 turns it
    // on. Without a save the switch keeps its value.
    if (g.switches.useEditor && !g.g_saveData.empty())
        g.switches.LoadEditor = g.g_saveData[1].edit_setting.num() != 1;
    // Done last, because the steps after addPlay put more objects into the same group and those
    // would lie over the label.
    if (s.playLabel) s.playLabel->toFront();
}

} // namespace game
