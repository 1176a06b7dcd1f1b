// The actions of the main menu's router, run a frame after the tap.
#include "engine/audio/Audio.h"
#include "engine/native/Alert.h"
#include "engine/native/Native.h"
#include "engine/system/OpenUrl.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "frontend/FrontEndTaps.h"
#include "frontend/MainMenuParts.h"
#include "frontend/l_loadMain_menu.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/ScreenServices.h"
#include "shell/SystemEvents.h"
#include "shell/TNT.h"
#include "shell/config.h"
#include "shell/l_gameMain.h"
#include "shell/music.h"

namespace game {
namespace {

using engine::ObjRef;

// The switch stays busy for 521 ms, one more than its 520 ms pulse, so the next accepted tap finds
// the icon back at its rest scale.
constexpr double kPulseMs = 500, kScreenMs = 400, kSocialMs = 410, kSwitchBusyMs = 521, kSwitchPulseMs = 520;
constexpr double kGearMs = 300, kBarOpenW = 190, kBarClosedW = 20, kBarShift = 92;
constexpr double kRatingMs = 20000;
constexpr int kRateTitle = 59, kRateMessage = 58, kRateYes = 21, kRateNo = 22;

// Null while there is no save data; heart and flipSwitch then drop the tap before changing
// anything.
GlobalSaveRecord* record() { return globals().g_saveData.empty() ? nullptr : &globals().g_saveData[1]; }

void switchScreens(const std::string& command, const ScreenArgument& argument = {}) {
    require<l_gameMain>()->CoreScreens(command, argument);
}

// Null for a missing target and also for a control that carries no MenuControl, so callers test
// the result before they reach for a part.
const MenuControl* controlOf(const ObjRef<>& target) { return target ? target->findData<MenuControl>() : nullptr; }

// The object grows by `by` and shrinks back to its scale over ms.
void pulse(const ObjRef<>& obj, double by, double ms, std::function<void()> onEnd = {}) {
    // With no object onEnd does not run either, so a caller that releases a lock in onEnd must
    // check its object first, as play does.
    if (!obj) return;
    const double sx = obj->xScale + by, sy = obj->yScale + by;
    // A from transition starts at the given scale and ends at the present one: an object at scale
    // 1 with by 0.1 jumps to 1.1 and eases back to 1.
    engine::transition::from(obj, {.xScale = sx, .yScale = sy, .time = ms, .onComplete = [onEnd](auto&) {
                                       if (onEnd) onEnd();
                                   }});
}

void fade(const ObjRef<>& obj, double alpha, double ms) {
    if (obj) engine::transition::to(obj, {.alpha = alpha, .time = ms});
}

// ms after the tap, whatever the action's deferral took of it.
void afterTap(double tapTime, double ms, std::function<void()> fn) {
    // tapTime must come from the same clock as getTimer. For a 400 ms delay in an action that runs
    // 2 ms after its tap, the timer is set to 398 ms.
    after(ms - (engine::system::getTimer() - tapTime), std::move(fn));
}

// Opens the episode menu and holds the back button off for the length of the pulse. The tap is
// dropped while the episode menu's group is marked as moving.
void play(const ObjRef<>& button) {
    Globals& g = globals();
    if (!button || (g.epMenu_dis && g.epMenu_dis->tween)) return;
    g.BackButton.clear();
    // While this is set back() returns at once; the pulse's end callback clears it.
    g.BackTween = true;
    if (const MenuControl* c = controlOf(button)) {
        if (auto flash = c->myflash)
            engine::transition::from(flash, {.xScale = 2.5, .yScale = 2.5, .time = kPulseMs});
        if (auto glow = c->myHighLight) engine::transition::from(glow, {.alpha = 1, .time = kPulseMs});
    }
    // The end of the pulse is what ends the lock: after 500 ms it marks the episode menu as at
    // rest, sets the back target to "ep" and lets back() work again.
    pulse(button, 0.1, kPulseMs, [] {
        Globals& gl = globals();
        if (gl.epMenu_dis) gl.epMenu_dis->tween = false;
        gl.BackButton = "ep";
        gl.BackTween = false;
    });
    switchScreens("MainToEp");
}

// What back does depends on the mode stored on the menu's own back button, or on the tapped
// control when that button is missing. Without a stored mode it becomes "mainmenu", which matches
// no branch, so the tap does nothing.
void back(const ObjRef<>& button) {
    Globals& g = globals();
    if (g.BackTween) return;
    ObjRef<> base = control(g.mainMenu_dis, &MainMenuFields::backbutton);
    if (!base) base = button;
    const auto* mode = base ? base->findData<MenuBackMode>() : nullptr;
    const std::string m = mode ? mode->mode : "mainmenu";
    if (m == "epmenu") {
        g.BackTween = true;
        switchScreens("EpToMain");
    } else if (m == "levelmenu") {
        // Tested before BackTween is set, so a tap dropped here does not leave the back button
        // locked.
        if (g.epMenu_dis && g.epMenu_dis->tween) return;
        g.BackTween = true;
        const auto* ep = fieldsOf<EpisodeMenuFields>(g.epMenu_dis);
        // Returns to the episode whose levels were showing, or to episode 1 when the episode menu
        // has no fields.
        switchScreens("LevelsToEp", ep ? ep->cEP : 1);
    } else if (m == "gamelevelmenu") {
        g.BackTween = true;
        switchScreens("newLevelBack");
    }
}

void skills(const ObjRef<>& button) {
    Globals& g = globals();
    if (g.gameSkill_dis && g.gameSkill_dis->tween) return;
    // All three are needed for the slide: the skill screen's slot and both groups, which are
    // dereferenced below. If one is missing the button only pulses and no lock is taken.
    if (!screenServices().skillUI || !g.gameSkill_dis || !g.mainMenu_dis) {
        if (const MenuControl* c = controlOf(button)) pulse(c->myObj, 0.1, kGearMs);
        return;
    }
    g.BackTween = true;
    g.BackButton.clear();
    auto lg = require<LG>();
    const double W = engine::system::viewableWidth();
    g.mainMenu_dis->tween = lg->_translate(g.mainMenu_dis, W, std::nullopt, 600);
    // Both slides last 600 ms, so the callback on this one can end the whole change: it lifts the
    // back lock, sets the back target to "skills" and marks the skill group as at rest.
    g.gameSkill_dis->tween = lg->_translate(g.gameSkill_dis, 0, std::nullopt, 600, [] {
        Globals& gl = globals();
        gl.BackTween = false;
        gl.BackButton = "skills";
        if (gl.gameSkill_dis) gl.gameSkill_dis->tween = false;
    });
}

// A screen over the menu (credits, game network) is opened by its slot; while
// the slot is empty the button only pulses, so no tap leaves a blank screen.
void credits(const ObjRef<>& button, double tapTime) {
    // The button's tween flag drops further taps until 400 ms after the accepted one, whether or
    // not a screen opens.
    Globals& g = globals();
    if (!button || button->tween) return;
    button->tween = true;
    if (const MenuControl* c = controlOf(button)) pulse(c->myObj, 0.1, kScreenMs);
    const bool opens = static_cast<bool>(screenServices().credits);
    if (opens) {
        // The screen is built before the menu fades, so there is something to show once the menu
        // is gone 20 ms later.
        screenServices().credits.get()->createUI(false);
        fade(g.mainMenu_dis, 0, 20);
        g.BackButton = "credits";
        g.BackTween = true;
    }
    // The callback uses the value of opens taken at the tap. BackTween is lifted only if this tap
    // set it; otherwise a lock held by another screen change would be cleared too.
    afterTap(tapTime, kScreenMs, [button, opens] {
        if (button) button->tween = false;
        if (opens) globals().BackTween = false;
    });
}

void gameNetwork(const ObjRef<>& button, double tapTime) {
    Globals& g = globals();
    if (!button || button->tween) return;
    button->tween = true;
    pulse(button, 0.05, kScreenMs);
    const bool opens = static_cast<bool>(screenServices().gameNetworkUI);
    if (opens) {
        screenServices().gameNetworkUI.get()->createUI();
        fade(g.mainMenu_dis, 0, 20);
        // The group is read from the globals after createUI has run, so one which that call puts
        // there is the one faded in.
        fade(g.gameNetwork_dis, 1, 20);
        g.BackTween = true;
    }
    // The back target is set only here, together with the release of the lock, whereas credits
    // sets its own at the tap.
    afterTap(tapTime, kScreenMs, [button, opens] {
        if (button) button->tween = false;
        if (!opens) return;
        globals().BackTween = false;
        globals().BackButton = "gamecenter";
    });
}

void socialPage(const ObjRef<>& button, double tapTime) {
    if (!button || button->tween) return;
    button->tween = true;
    pulse(button, 0.05, kScreenMs);
    engine::system::openURL(kStoreSettings.socialPage);
    afterTap(tapTime, kSocialMs, [button] {
        if (button) button->tween = false;
        globals().BackTween = false;
    });
}

// Opening shows sound, music and info at 100, 200 and 300 ms; closing hides them in reverse order
// at 25, 125 and 225 ms, so the last one goes before the bar's 300 ms are over.
void showSlideOutMembers(MenuState& s, bool opening) {
    const ObjRef<engine::Group> order[] = {s.SOUND_BUT, s.MUSIC_BUT, s.INFO_BUT};
    for (int i = 0; i < 3; ++i) {
        // A copy of the reference, so the delayed call can find the group gone without touching
        // the module's state.
        auto member = opening ? order[i] : order[2 - i];
        after(opening ? 100.0 * (i + 1) : 25 + 100.0 * i, [member, opening] {
            if (member) member->isVisible = opening;
        });
    }
}

// Transitions can end after the menu module is unloaded. Their callbacks look the state up here
// and test for null instead of keeping a reference to it, which would dangle.
MenuState* liveState() {
    auto menu = Game::current().modules.loaded<l_loadMain_menu>();
    return menu ? &menu->state() : nullptr;
}

// The gear turns half a turn while it grows, then shrinks back; busy until then.
void turnGear(MenuState& s) {
    s.gearBusy = true;
    const double scale = s.gear->xScale;
    // Reads open before toggleSlideOut flips it: a closed gear at 0 turns to 180, and the next tap
    // turns it back to 0.
    const double turn = s.gear->rotation + (s.open ? -180 : 180);
    engine::transition::to(s.gear, {.xScale = scale + 0.1, .yScale = scale + 0.1, .rotation = turn, .time = kGearMs,
                                    .onComplete = [scale](engine::DisplayObject& image) {
                                        // The second leg goes back to the scale saved before the
                                        // first, so repeated taps add no growth. The two legs keep
                                        // the gear busy for 600 ms.
                                        engine::transition::to(image.ref(), {.xScale = scale, .yScale = scale,
                                                                             .time = kGearMs,
                                                                             .onComplete = [](auto&) {
                                                                                 if (auto* st = liveState())
                                                                                     st->gearBusy = false;
                                                                             }});
                                    }});
}

// The bar widens to the right (or narrows back) while the members appear or go.
void toggleSlideOut(MenuState& s) {
    const bool opening = !s.open;
    if (opening) s.barMoving = true;
    // The shift is relative to the present x, so opening and closing cancel out only if the bar is
    // at rest when each starts. With a gear image, its 600 ms busy time outlasts the bar's 300 ms
    // and ensures this.
    engine::transition::to(s.bar, {.x = s.bar->x + (opening ? kBarShift : -kBarShift),
                                   .width = opening ? kBarOpenW : kBarClosedW,
                                   .time = kGearMs,
                                   .onComplete = [opening](auto&) {
                                       if (auto* st = liveState(); st && opening) st->barMoving = false;
                                   }});
    showSlideOutMembers(s, opening);
    s.open = opening;
}

// turnGear must come before toggleSlideOut, because both read open and the second one flips it.
void gear(MenuState& s) {
    if (s.gearBusy) return;
    if (s.gear) turnGear(s);
    if (!s.barMoving && s.bar) toggleSlideOut(s);
}

// A red overlay over a switch is its state: shown means off.
void flipSwitch(MenuState& s, const ObjRef<>& button, bool isSound) {
    GlobalSaveRecord* rec = record();
    const MenuControl* c = controlOf(button);
    if (!button || button->tween || !rec || !c) return;
    button->tween = true;
    after(kSwitchBusyMs, [button] {
        if (button) button->tween = false;
    });
    pulse(c->myObj, 0.1, kSwitchPulseMs);
    const ObjRef<> overlay = isSound ? s.soundOff : c->myOff;
    // The overlay decides when there is one; otherwise the saved setting does, where 1 means off.
    // An overlay at alpha 1 fades to 0 and 0 is saved. The 300 ms fade ends within the busy time,
    // so the next tap reads a settled alpha.
    const bool wasOff = overlay ? overlay->alpha > 0 : (isSound ? rec->sound_setting : rec->music_setting).num() == 1;
    fade(overlay, wasOff ? 0 : 1, 300);
    (isSound ? rec->sound_setting : rec->music_setting) = wasOff ? 0 : 1;
    // The new setting is already saved at this point, which matters because playMenuLoop depends
    // on both switches.
    if (wasOff) {
        playMenuLoop();  // plays only with both switches on; it replaces any stream before it
    } else if (isSound) {
        stopAll();
    } else {
        stopGameMusic();
    }
}

// BT counts from 1 while the table counts from 0. A BT outside the table, such as 0, falls back to
// "ios", which like any unmatched name gives None. The names must match the table's spelling
// exactly.
engine::native::Store storeOfBuild() {
    const Globals& g = globals();
    const int i = g.BT - 1;
    const std::string store = i >= 0 && i < static_cast<int>(g.buildType.size()) ? g.buildType[i] : "ios";
    if (store == "GogglePlay") return engine::native::Store::GooglePlay;
    if (store == "B&N") return engine::native::Store::Nook;
    if (store == "Amazon") return engine::native::Store::Amazon;
    return engine::native::Store::None;
}

void startRatingReward() {
    Globals& g = globals();
    g.rTimer.reset();
    engine::native::showRatePopup({kStoreSettings.appStoreId, kStoreSettings.ean, kStoreSettings.androidPackage,
                                   storeOfBuild()});
    // Runs once, 20 seconds after the pop-up is requested, then pays the reward and empties the
    // handle kept in the globals.
    g.rTimer = tnt()->newTimer(
        kRatingMs,
        [](TimerEvent&) {
            payRatingReward();
            globals().rTimer.reset();
        },
        1, "ratingTrue");
}

// Plays the heart's animation and, for a player not yet recorded as having rated, asks for a
// rating. The heart's tween flag drops further taps meanwhile.
void heart() {
    Globals& g = globals();
    MainMenuFields* f = fieldsOf<MainMenuFields>(g.mainMenu_dis);
    GlobalSaveRecord* rec = record();
    if (!f || !f->heart || f->heart->tween || !rec) return;
    f->heart->tween = true;
    auto flash = f->heartFlash;
    if (f->heartb)
        engine::transition::from(f->heartb, {.xScale = 1, .yScale = 1, .time = 300, .onComplete = [flash](auto&) {
                                                 if (flash) flash->isVisible = false;
                                             }});
    if (f->heartr) engine::transition::from(f->heartr, {.xScale = 0.5, .yScale = 0.5, .time = 300});
    if (flash) {
        flash->isVisible = true;
        engine::transition::from(flash, {.xScale = 2, .yScale = 2, .time = 300});
    }
    const ObjRef<engine::Group> heartGroup = f->heart;
    // A player who has already rated gets only the animation, and the heart is free again when its
    // 300 ms end.
    if (rec->ihaveRated.num() == 1) {
        after(300, [heartGroup] {
            if (heartGroup) heartGroup->tween = false;
        });
        return;
    }
    // Only a button press frees the heart; an alert closed otherwise leaves it busy.
    engine::native::showAlert(stringLine(kRateTitle), stringLine(kRateMessage),
                              {stringLine(kRateYes), stringLine(kRateNo)},
                              [heartGroup](const engine::native::AlertEvent& e) {
                                  // An answer that outlived the menu (the alert stays over a
                                  // teardown) finds no heart and starts nothing.
                                  if (e.action != "clicked" || !heartGroup) return;
                                  heartGroup->tween = false;
                                  // Button 1 is the first label in the list above; the other
                                  // button only frees the heart.
                                  if (e.index == 1) startRatingReward();
                              });
}

} // namespace

// Ids are compared as spelled here, "credtis" included, and an unknown id does nothing. Only
// actions that free their button at a set time after the tap take tapTime; gear and heart find
// their objects in the state and the globals instead of target.
void menuAction(MenuState& s, const std::string& id, const ObjRef<>& target, double tapTime) {
    if (id == "play") play(target);
    else if (id == "back") back(target);
    else if (id == "avatar") skills(target);
    else if (id == "gear") gear(s);
    else if (id == "sound" || id == "music") flipSwitch(s, target, id == "sound");
    else if (id == "heart") heart();
    else if (id == "credtis") credits(target, tapTime);
    else if (id == "gamecenter") gameNetwork(target, tapTime);
    else if (id == "facebook") socialPage(target, tapTime);
}

} // namespace game
