/*
 * Hardware keys are turned into the taps a finger would have made on the matching controls. Two
 * pieces of shared state steer the back key: the global BackButton names the screen that has to
 * answer, and once that is "game_a" the level display's GUI_MODE picks the control. The control is
 * looked up at the moment of the press and handed to its screen's own handler, so a control or
 * screen that is absent leaves the key without effect. The volume keys share one timer handle,
 * which also tells whether the volume box is still up.
 */
#include "shell/HardwareKeys.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/timer/Transition.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/SystemEvents.h"
#include "shell/main.h"

namespace game {
namespace {

constexpr double kVolumeFadeMs = 80, kVolumeShownMs = 1200;

// An empty obj is accepted, so the timer in volumeKey can pass a box that has gone in the
// meantime.
void fadeTo(const ObjRef<Group>& obj, double alpha) {
    if (!obj) return;
    engine::TransitionParams p;
    p.alpha = alpha;
    p.time = kVolumeFadeMs;
    engine::transition::to(obj, p);
}

// A FakeTap on button, acting as id, sent to the router of the screen in the
// slot; nothing when the control or the screen is absent.
template <class I>
void press(const engine::ObjRef<>& button, const std::string& id, const ServiceSlot<I>& slot,
           void (I::*router)(engine::Event&)) {
    if (!button) return;
    auto screen = slot.get();
    if (!screen) return;
    engine::Event tap = FakeTap(button, id);
    ((*screen).*router)(tap);
}

void pressLevel(const engine::ObjRef<>& button, const std::string& id) {
    press(button, id, screenServices().level, &LevelRuntime::LevelGUItap);
}

void pressSkill(const engine::ObjRef<>& button, const std::string& id) {
    press(button, id, screenServices().skillUI, &SkillUI::skillTap);
}

// No value means either that no mode is set or that there are no level display fields to read;
// backKey rules out a missing display before it calls backKeyInLevel.
std::optional<std::string> guiMode() {
    const auto* f = fieldsOf<LevelDisplayFields>(globals().level_display);
    return f ? f->GUI_MODE : std::nullopt;
}

bool levelWon() {
    const auto* f = fieldsOf<LevelDisplayFields>(globals().level_display);
    return f && f->levelWon;
}

// The quit pop-up's cross, pressed while it is open.
void cancelQuitPopup(ExitGameUI& popup) {
    popup.onbutton(FakeTap(control(globals().gameExit, &ExitPopupFields::menuButton), "cancel"));
}

} // namespace

void HardwareKeys::onKey(const engine::Event& event) {
    // The release of a key is an event too; without this test one press could step the volume
    // twice.
    if (event.phase != "down") return;
    if (event.keyName == "volumeUp")
        volumeKey(+1);
    else if (event.keyName == "volumeDown")
        volumeKey(-1);
    else if (event.keyName == "back" && !globals().BackTween)
        backKey();
}

// A live timer handle means the box is still up, so a further press only restarts the wait instead
// of fading in again. With presses at 0 and 500 ms, the first timer is cancelled and the box
// starts to fade at 1700 ms.
void HardwareKeys::volumeKey(int step) {
    Globals& g = globals();
    // Without a volume box the key leaves the volume itself unchanged as well.
    if (!g.vol_dis) return;
    g.vol_dis->toFront();
    // A handle the level's teardown cancelled no longer holds the box up, so
    // the next press shows it again.
    if (fadeOutVol_ && fadeOutVol_->isValid())
        fadeOutVol_->cancel();
    else
        fadeTo(g.vol_dis, 1);
    // The timer keeps main alive, and with it this part.
    fadeOutVol_ = tnt()->newTimer(
        kVolumeShownMs,
        [self = owner_.selfAs<main>(), this](TimerEvent&) {
            // The handle is dropped as the fade begins, so a press from here on takes the other
            // branch and fades the box in again.
            fadeOutVol_.reset();
            fadeTo(globals().vol_dis, 0);
        },
        1, "FadeOutVol");
    // Whole tenths: adding 0.1 over and over would drift below the dot it means.
    auto& audio = engine::audio::get();
    // A volume of 0.7 gives 7, and a step up makes it 8, stored as 0.8. At full volume 10 + 1 is
    // clamped back to 10.
    const int tenths = std::clamp(static_cast<int>(std::lround(audio.getMasterVolume() * 10)) + step, 0, 10);
    const double v = tenths / 10.0;
    audio.setMasterVolume(v);
    audio.setMediaVolume(v);
    // The global record sits at index 1, and the list may still be empty. This changes the record
    // in memory only.
    if (!g.g_saveData.empty()) g.g_saveData[1].soundVol = v;
    if (auto box = screenServices().volUI.get()) box->paintVolumeDots(tenths);
}

// The tests run one after another, not as an else chain, and each reads BackButton afresh. A
// handler that sets a new name during its press can therefore make a later test match within the
// same key press.
void HardwareKeys::backKey() {
    Globals& g = globals();
    // Before the string table and the font exist the quit pop-up would have no title.
    if (g.STR_.empty()) return;
    ScreenServices& s = screenServices();
    const auto mainMenuBack = [&] { return control(g.mainMenu_dis, &MainMenuFields::backbutton); };
    // Takes a pointer to the field and reads the control when called, so each branch gets the
    // control as it is at that point.
    const auto skill = [&](engine::ObjRef<> SkillScreenFields::*field) { return control(g.gameSkill_dis, field); };
    const auto creditsBack = [&] { return control(g.credits_dis, &CreditsFields::backbutton); };
    if (g.BackButton == "levels") {
        // Cleared before the press, here and in the branches below, so that a name set by the
        // handler is not wiped afterwards.
        g.BackButton.clear();
        press(mainMenuBack(), "back", s.mainMenu, &MainMenu::onConfig);
    }
    if (g.BackButton == "skills" && g.isSkills) {
        if (g.gameSkill_dis) {
            pressSkill(skill(&SkillScreenFields::nextLvlButton), "nextLevel");
            g.isSkills = false;
        }
    }
    if (g.BackButton == "skills" && !g.isSkills) {
        g.BackButton.clear();
        pressSkill(skill(&SkillScreenFields::backbutton), "exit");
    }
    if (g.BackButton == "skillinfo") {
        g.BackButton.clear();
        pressSkill(skill(&SkillScreenFields::INFOEXIT), "exitInfo");
    }
    if (g.BackButton == "credits") {
        g.BackButton.clear();
        press(creditsBack(), "back", s.credits, &Credits::onTap);
    }
    if (g.BackButton == "gamecenter") {
        g.BackButton.clear();
        auto back = control(g.gameNetwork_dis, &GameNetworkFields::backbutton);
        // This screen takes the tap through onbutton directly, so the two checks that press makes
        // are repeated here.
        if (auto screen = s.gameNetworkUI.get(); screen && back) screen->onbutton(FakeTap(back, "back"));
    }
    if (g.BackButton == "main") {
        g.BackButton.clear();
        if (auto popup = s.exitGameUI.get()) {
            if (g.gameExit)
                cancelQuitPopup(*popup);
            else
                popup->createUI();
        }
    }
    if (g.BackButton == "ep") {
        g.BackButton.clear();
        if (g.mainMenu_dis) press(mainMenuBack(), "back", s.mainMenu, &MainMenu::onConfig);
    }
    if (g.BackButton == "cutScene") {
        g.BackButton.clear();
        if (g.cutScene) press(control(g.cutScene, &CutSceneFields::exitBut), "Exit", s.cutScene, &CutScene::onExit);
    }
    // An unset mode compares unequal to the text, so this needs no separate check. Clearing
    // BackButton also keeps the "game_a" test below from matching, unless the tap sets that name
    // again.
    if (levelUp() && guiMode() == "credits_ingame") {
        g.BackButton.clear();
        press(creditsBack(), "backMenu", s.credits, &Credits::onTap);
    }
    // BackButton is kept here, unlike in the branches above, so that the back key goes on working
    // for the rest of the level.
    if (g.BackButton == "game_a" && g.level_display) {
        // An editor level (or its test run) answers the key itself.
        if (auto editor = s.editorHooks.get(); editor && editor->backKey()) return;
        backKeyInLevel();
    }
}

// Works as a toggle on gameExit: set means the pop-up is open and gets cancelled, empty means it
// is created.
void HardwareKeys::closeOrOpenQuitPopup() {
    Globals& g = globals();
    auto popup = screenServices().exitGameUI.get();
    if (g.gameExit) {
        if (popup && control(g.gameExit, &ExitPopupFields::menuButton)) cancelQuitPopup(*popup);
        // Reset even when there was no pop-up screen or cross to press; otherwise the next back
        // key would try to close it again instead of opening it.
        g.gameExit.reset();
    } else if (popup) {
        popup->createUI();
    }
}

void HardwareKeys::backKeyInLevel() {
    Globals& g = globals();
    const std::optional<std::string> mode = guiMode();
    const auto skill = [&](engine::ObjRef<> SkillScreenFields::*field) { return control(g.gameSkill_dis, field); };
    // With no mode set the level has nothing open over it, and the key acts as the gear button and
    // pauses.
    if (!mode) {
        if (g.gameUI_dis) pressLevel(control(g.gameUI_dis, &LevelHudFields::GearBut), "pause_in");
    } else if (*mode == "paused" || *mode == "turorial") {
        closeOrOpenQuitPopup();
    } else if (*mode == "avatar" || *mode == "avatar_nextlevel") {
        if (!g.gameSkill_dis) return;
        // Two modes share the skill screen but decide differently: "avatar" goes on to the next
        // level when this one is won, "avatar_nextlevel" when isSkills is set. Otherwise the
        // screen is left by its back button.
        const bool onward = *mode == "avatar" ? levelWon() : g.isSkills;
        if (onward) {
            pressSkill(skill(&SkillScreenFields::nextLvlButton), "nextLevel");
            g.isSkills = false;
        } else {
            pressSkill(skill(&SkillScreenFields::backbutton), "exit");
        }
    } else if (*mode == "ftime") {
        // The tap carries the control's own id, so the control must be known to exist before the
        // id is read.
        if (auto freeze = control(g.gameUI_dis, &LevelHudFields::FREEZEBACK)) pressLevel(freeze, freeze->id);
    } else if (*mode == "wonlevel") {
        if (g.gameWin_dis) pressLevel(control(g.gameWin_dis, &LevelCompleteFields::nextLevelBut), "com_nextLvl");
    } else if (*mode == "lostlevel") {
        if (g.gameLost_dis) pressLevel(control(g.gameLost_dis, &LevelFailFields::replayButton), "com_replay");
    } else if (*mode == "spiritBomb") {
        if (g.gameBombUI_dis) pressLevel(control(g.gameBombUI_dis, &BombPopupFields::Button), "bombexit");
    }
}

} // namespace game
