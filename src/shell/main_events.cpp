// The listeners of main that stay for the whole run: system events, the
// resume dim, and the back and volume keys.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/files/Files.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "frontend/l_exitGameUI.h"
#include "frontend/l_volUI.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_saveDataExit.h"
#include "shell/main.h"
#include "shell/music.h"

namespace game {
namespace {

namespace sys = engine::system;

// 1100 ms is a little longer than the 1000 ms dim, so a level resumes after the screen is back at
// full brightness.
constexpr double kLevelResumeMs = 1100, kDimMs = 1000, kDimAlpha = 0.9;
constexpr double kVolumeFadeMs = 80, kVolumeShownMs = 1200;
constexpr std::int64_t kRatingAwaySeconds = 45;
constexpr int kRatingReward = 100;

// A null object is skipped, so the fade-out timer may fire after the volume box is gone.
void fadeTo(const ObjRef<Group>& obj, double alpha) {
    if (!obj) return;
    engine::TransitionParams p;
    p.alpha = alpha;
    p.time = kVolumeFadeMs;
    engine::transition::to(obj, p);
}

} // namespace

bool main::onSystemEvent(engine::Event& event) {
    engine::log("System event name and type: " + event.name + "\t" + event.type);
    if (event.type == "applicationExit") {
        stopAll();
        // With resetGameData set, the records still in memory are not written back over the save
        // file.
        if (!globals().resetGameData) require<l_saveDataExit>()->saveAllData();
    } else if (event.type == "applicationSuspend") {
        onSuspend();
    } else if (event.type == "applicationResume") {
        onResume();
    }
    return true;
}

void main::onSuspend() {
    Globals& g = globals();
    if (sys::suspendPausesLevel() && routers().levelUp()) routers().levelPause();
    // Stopping the timer and noting the time go together: payRatingIfDue measures the absence from
    // this moment, and without it pays nothing.
    if (g.rTimer) {
        g.rTimer->cancel();
        ratingSuspendedAt_ = sys::wallSeconds();
    }
}

// The counterpart of onSuspend. With no level up the menu music starts again if sound is on;
// otherwise the background is restored and the level resumes after a delay. The rating check runs
// in both cases, and also where a suspend does not pause the level.
void main::onResume() {
    Globals& g = globals();
    if (sys::suspendPausesLevel()) {
        if (!routers().levelUp()) {
            if (soundAndMusicOn()) {
                startMenuMusic();
                engine::audio::get().setVolume(1, g.sVol.gameMusic);
            }
        } else {
            // While a level is still loading, the background is left alone.
            if (!g.gameLoading) restoreBackground();
            auto self = selfAs<main>();
            // levelUp is asked again when the timer fires, since the level may have been left
            // during the wait.
            engine::timer::performWithDelay(kLevelResumeMs, [self](engine::TimerEvent&) {
                if (self->routers().levelUp()) self->routers().levelResume();
            });
        }
    }
    payRatingIfDue();
}

void main::restoreBackground() {
    Globals& g = globals();
    // The old picture goes before the new one is read, so a failed read leaves no background and a
    // null handle.
    if (g.newBackGround) g.newBackGround->removeSelf();
    g.newBackGround.reset();
    auto path = engine::files::pathFor(kBackground, engine::files::Dir::Temporary);
    auto image = path ? engine::display::newImage(*path) : engine::ObjRef<engine::Image>();
    if (!image) {
        engine::log("No captured background to restore");
        return;
    }
    // The capture goes into a group of its own so that the whole picture is
    // scaled over the visible area from its top-left corner.
    auto holder = engine::display::newGroup();
    holder->insert(image.get());
    image->setReferencePoint(engine::ReferencePoint::TopLeft);
    image->x = 0;
    image->y = 0;
    holder->x = sys::screenOriginX() + 1;
    holder->y = sys::screenOriginY();
    // A 960 by 640 picture on a 480 by 320 view gets 0.5 both ways. The two scales are worked out
    // separately, so a picture of another shape is stretched to fit.
    holder->xScale = sys::viewableWidth() / image->width();
    holder->yScale = sys::viewableHeight() / image->height();
    // Sent to the back so that it lies behind the level.
    holder->toBack();
    holder->name = "newBackGround";
    g.newBackGround = holder;
}

// Adds the reward once per save, when the player comes back after a long enough absence that began
// with the rating timer present.
void main::payRatingIfDue() {
    if (!ratingSuspendedAt_) return;
    const std::int64_t away = sys::wallSeconds() - *ratingSuspendedAt_;
    // Cleared before the checks below, so one suspend is judged once and a later resume cannot
    // count it again.
    ratingSuspendedAt_.reset();
    Globals& g = globals();
    // 45 seconds away is enough, 44 is not.
    if (away < kRatingAwaySeconds || g.g_saveData.empty()) return;
    GlobalSaveRecord& rec = g.g_saveData[1];
    if (rec.ihaveRated.num() == 1) return;
    // Inside a level the heart and the point counter do not exist; the save
    // fields alone carry the reward there.
    if (auto heart = routers().control("mainMenu_dis", "heartr")) heart->isVisible = true;
    // The mark and the points change in the same record, so a save holds both or neither; 50
    // points become 150.
    rec.ihaveRated = 1;
    rec.skill_points = rec.skill_points.num() + kRatingReward;
    if (auto counter = routers().control("gameSkill_dis", "SKILLPOINTS"))
        if (auto* text = dynamic_cast<BitmapText*>(counter.get())) text->setText(rec.skill_points.num());
    // Comes last so that it sees the new values.
    routers().updateStats();
}

bool main::onResumeDim(engine::Event& event) {
    Globals& g = globals();
    // Outside a level nothing is dimmed.
    if (event.type != "applicationResume" || !g.level_display) return false;
    auto& stage = engine::Engine::current().stage();
    stage.alpha = kDimAlpha;
    g.level_display->alpha = kDimAlpha;
    engine::timer::performWithDelay(kDimMs, [](engine::TimerEvent&) {
        engine::Engine::current().stage().alpha = 1;
        // Looked up again because the level may have closed within the second.
        if (auto& level = globals().level_display) level->alpha = 1;
    });
    return false;
}

// Acts on the press alone. Releases and other keys also return true, and a back press is dropped
// while BackTween is set.
bool main::onKeyEvent(engine::Event& event) {
    if (event.phase != "down") return true;
    if (event.keyName == "volumeUp")
        volumeKey(+1);
    else if (event.keyName == "volumeDown")
        volumeKey(-1);
    else if (event.keyName == "back" && !globals().BackTween)
        backKey();
    return true;
}

void main::volumeKey(int step) {
    Globals& g = globals();
    // Without the box the key changes neither the display nor the volume.
    if (!g.vol_dis) return;
    g.vol_dis->toFront();
    // A handle the level's teardown cancelled no longer holds the box up, so
    // the next press shows it again.
    if (fadeOutVol_ && fadeOutVol_->isValid())
        fadeOutVol_->cancel();
    else
        fadeTo(g.vol_dis, 1);
    auto self = selfAs<main>();
    // The old wait was cancelled above, so repeated presses keep the box up until 1200 ms after
    // the last one.
    fadeOutVol_ = tnt()->newTimer(
        kVolumeShownMs,
        [self](TimerEvent&) {
            // Cleared as the fade starts, so that a press from now on fades the box in again.
            self->fadeOutVol_.reset();
            fadeTo(globals().vol_dis, 0);
        },
        1, "FadeOutVol");
    // Whole tenths: adding 0.1 over and over would drift below the dot it means.
    auto& audio = engine::audio::get();
    // At 0.7 a step up gives 7 + 1 = 8 tenths, so 0.8. At 10 tenths a further step up stays at 10,
    // and at 0 a step down stays at 0.
    const int tenths = std::clamp(static_cast<int>(std::lround(audio.getMasterVolume() * 10)) + step, 0, 10);
    const double v = tenths / 10.0;
    audio.setMasterVolume(v);
    audio.setMediaVolume(v);
    // This changes only the record in memory; the file gets the value at the next save.
    if (!g.g_saveData.empty()) g.g_saveData[1].soundVol = v;
    paintVolumeDots(tenths);
}

// Sends a control's own router the event a tap would give, so the back key takes the same path as
// a finger. A control that does not exist is skipped.
void main::fakeTap(std::string_view group, std::string_view field, const std::string& id,
                   void (ScreenRouters::*router)(engine::Event&)) {
    auto button = routers().control(group, field);
    if (!button) return;
    engine::Event tap = FakeTap(button, id);
    (routers().*router)(tap);
}

// Acts for the screen named in BackButton. Branches that clear the name do so before they act, so
// a name set during the tap is kept, and until one is set a further press finds no match.
void main::backKey() {
    Globals& g = globals();
    // Before the string table and the font exist the quit pop-up would have no title.
    if (g.STR_.empty()) return;
    auto& r = routers();
    if (g.BackButton == "levels") {
        g.BackButton.clear();
        fakeTap("mainMenu_dis", "backbutton", "back", &ScreenRouters::onConfig);
    }
    if (g.BackButton == "skills" && g.isSkills) {
        if (g.gameSkill_dis) {
            fakeTap("gameSkill_dis", "nextLvlButton", "nextLevel", &ScreenRouters::skillTap);
            g.isSkills = false;
        }
    }
    if (g.BackButton == "skills" && !g.isSkills) {
        g.BackButton.clear();
        fakeTap("gameSkill_dis", "backbutton", "exit", &ScreenRouters::skillTap);
    }
    if (g.BackButton == "skillinfo") {
        g.BackButton.clear();
        fakeTap("gameSkill_dis", "INFOEXIT", "exitInfo", &ScreenRouters::skillTap);
    }
    if (g.BackButton == "credits") {
        g.BackButton.clear();
        fakeTap("credits_dis", "backbutton", "back", &ScreenRouters::creditsTap);
    }
    if (g.BackButton == "main") {
        g.BackButton.clear();
        // With the quit pop-up open, back presses its cancel button; otherwise it opens the
        // pop-up.
        if (g.gameExit) {
            auto cancel = r.control("gameExit", "menuButton");
            require<l_exitGameUI>()->onbutton(FakeTap(cancel, "cancel"));
        } else {
            require<l_exitGameUI>()->createUI();
        }
    }
    if (g.BackButton == "ep") {
        g.BackButton.clear();
        if (g.mainMenu_dis) fakeTap("mainMenu_dis", "backbutton", "back", &ScreenRouters::onConfig);
    }
    if (g.BackButton == "cutScene") {
        g.BackButton.clear();
        if (g.cutScene) fakeTap("cutScene", "exitBut", "Exit", &ScreenRouters::cutSceneExit);
    }
    // Credits opened inside a level are told apart by the GUI mode, not by BackButton, and leave
    // with their own id, backMenu.
    if (r.levelUp() && r.GUI_MODE() == "credits_ingame") {
        g.BackButton.clear();
        fakeTap("credits_dis", "backbutton", "backMenu", &ScreenRouters::creditsTap);
    }
    // The name is not cleared here, so back keeps working as the level moves from one GUI mode to
    // another.
    if (g.BackButton == "game_a" && g.level_display) backKeyInLevel();
}

void main::closeOrOpenQuitPopup() {
    Globals& g = globals();
    if (g.gameExit) {
        if (auto cancel = routers().control("gameExit", "menuButton"))
            require<l_exitGameUI>()->onbutton(FakeTap(cancel, "cancel"));
        // The reference is dropped even when no cancel control was found, so the next press opens
        // a new pop-up.
        g.gameExit.reset();
    } else {
        require<l_exitGameUI>()->createUI();
    }
}

// Chooses by GUI mode which button the back key stands for. No mode at all means the gear button,
// which pauses; a mode not listed does nothing.
void main::backKeyInLevel() {
    Globals& g = globals();
    auto& r = routers();
    const std::optional<std::string> mode = r.GUI_MODE();
    const auto level = &ScreenRouters::LevelGUItap;
    const auto skills = &ScreenRouters::skillTap;
    if (!mode) {
        if (g.gameUI_dis) fakeTap("gameUI_dis", "GearBut", "pause_in", level);
    } else if (*mode == "paused" || *mode == "turorial") {
        closeOrOpenQuitPopup();
    } else if (*mode == "avatar" || *mode == "avatar_nextlevel") {
        if (!g.gameSkill_dis) return;
        // In avatar mode the level's result decides, so a won level goes on and any other exits;
        // in avatar_nextlevel mode isSkills decides.
        const bool onward = *mode == "avatar" ? r.levelWon() : g.isSkills;
        if (onward) {
            fakeTap("gameSkill_dis", "nextLvlButton", "nextLevel", skills);
            g.isSkills = false;
        } else {
            fakeTap("gameSkill_dis", "backbutton", "exit", skills);
        }
    } else if (*mode == "ftime") {
        // The id is read from the control itself, where the other branches pass a fixed one.
        if (auto freeze = r.control("gameUI_dis", "FREEZEBACK")) fakeTap("gameUI_dis", "FREEZEBACK", freeze->id, level);
    } else if (*mode == "wonlevel") {
        if (g.gameWin_dis) fakeTap("gameWin_dis", "nextLevelBut", "com_nextLvl", level);
    } else if (*mode == "lostlevel") {
        // After a loss, back means replay.
        if (g.gameLost_dis) fakeTap("gameLost_dis", "replayButton", "com_replay", level);
    } else if (*mode == "spiritBomb") {
        if (g.gameBombUI_dis) fakeTap("gameBombUI_dis", "Button", "bombexit", level);
    }
}

} // namespace game
