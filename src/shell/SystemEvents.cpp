#include "shell/SystemEvents.h"

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/files/Files.h"
#include "engine/system/System.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_saveDataExit.h"
#include "shell/main.h"
#include "shell/music.h"

namespace game {
namespace {

namespace sys = engine::system;

constexpr double kLevelResumeMs = 1100, kDimMs = 1000, kDimAlpha = 0.9;
constexpr std::int64_t kRatingAwaySeconds = 45;
constexpr int kRatingReward = 100;

template <class I, class Fn>
void withService(const ServiceSlot<I>& slot, Fn fn) {
    if (auto service = slot.get()) fn(*service);
}

void levelPause() {
    withService(screenServices().level, [](LevelRuntime& l) { l.levelPause(); });
}

void levelResume() {
    withService(screenServices().level, [](LevelRuntime& l) { l.levelResume(); });
}

} // namespace

bool levelUp() { return globals().level_display && screenServices().level.isLoaded(); }

void SystemEvents::onSystemEvent(const engine::Event& event) {
    engine::log("System event name and type: " + event.name + "\t" + event.type);
    if (event.type == "applicationExit") {
        stopAll();
        if (!globals().resetGameData) require<l_saveDataExit>()->saveAllData();
    } else if (event.type == "applicationSuspend") {
        onSuspend();
    } else if (event.type == "applicationResume") {
        onResume();
    }
}

void SystemEvents::onSuspend() {
    Globals& g = globals();
    // Only a level being played is paused, and marked so that the resume
    // resumes that one alone: behind a panel, a tutorial, a freeze or a
    // result the level keeps the state its own screens gave it.
    if (sys::suspendPausesLevel() && levelUp() && !suspendedLevel_) {
        auto lvl = screenServices().level.get();
        if (lvl && lvl->isPlaying()) {
            levelPause();
            suspendedLevel_ = g.level_display;
        }
    }
    if (g.rTimer) {
        g.rTimer->cancel();
        ratingSuspendedAt_ = sys::wallSeconds();
    }
}

void SystemEvents::onResume() {
    Globals& g = globals();
    if (sys::suspendPausesLevel()) {
        if (!levelUp()) {
            suspendedLevel_.reset();
            // The opening cut scene plays its own music and no level is loaded
            // under it; the menu loop would play over the scene.
            if (soundAndMusicOn() && !g.cutScene) {
                startMenuMusic();
                engine::audio::get().setVolume(1, g.sVol.gameMusic);
            }
        } else {
            if (!g.gameLoading) restoreBackground();
            // The timer keeps main alive, and with it this part.
            auto self = owner_.selfAs<main>();
            engine::timer::performWithDelay(kLevelResumeMs, [self, this](engine::TimerEvent&) {
                const bool same = suspendedLevel_ && suspendedLevel_.same(globals().level_display);
                suspendedLevel_.reset();
                if (same && levelUp()) levelResume();
            });
        }
    }
    payRatingIfDue();
}

void SystemEvents::restoreBackground() {
    Globals& g = globals();
    if (g.newBackGround) g.newBackGround->removeSelf();
    g.newBackGround.reset();
    auto path = engine::files::pathFor(main::kBackground, engine::files::Dir::Temporary);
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
    holder->xScale = sys::viewableWidth() / image->width();
    holder->yScale = sys::viewableHeight() / image->height();
    holder->toBack();
    holder->name = "newBackGround";
    g.newBackGround = holder;
}

void SystemEvents::payRatingIfDue() {
    if (!ratingSuspendedAt_) return;
    const std::int64_t away = sys::wallSeconds() - *ratingSuspendedAt_;
    ratingSuspendedAt_.reset();
    if (away >= kRatingAwaySeconds) payRatingReward();
}

void payRatingReward() {
    Globals& g = globals();
    if (g.g_saveData.empty()) return;
    GlobalSaveRecord& rec = g.g_saveData[1];
    if (rec.ihaveRated.num() == 1) return;
    // Inside a level the heart and the point counter do not exist; the save
    // fields alone carry the reward there.
    if (auto heart = control(g.mainMenu_dis, &MainMenuFields::heartr)) heart->isVisible = true;
    rec.ihaveRated = 1;
    rec.skill_points = rec.skill_points.num() + kRatingReward;
    if (auto counter = control(g.gameSkill_dis, &SkillScreenFields::SKILLPOINTS))
        if (auto* text = dynamic_cast<BitmapText*>(counter.get())) text->setText(rec.skill_points.num());
    withService(screenServices().skillUI, [](SkillUI& s) { s.updateStats(); });
}

void SystemEvents::onResumeDim(const engine::Event& event) {
    Globals& g = globals();
    if (event.type != "applicationResume" || !g.level_display) return;
    auto& stage = engine::Engine::current().stage();
    stage.alpha = kDimAlpha;
    g.level_display->alpha = kDimAlpha;
    engine::timer::performWithDelay(kDimMs, [](engine::TimerEvent&) {
        engine::Engine::current().stage().alpha = 1;
        if (auto& level = globals().level_display) level->alpha = 1;
    });
}

} // namespace game
