/*
 * Plays the opening scene as a chain of timed steps: createUI starts the first pictures and music,
 * and each phase schedules the next through after or the end of an animate. Pictures live in five
 * numbered groups under cutScene and are found again by frame name through images_, while streams_
 * keeps the music parts for disposal. The chain ends in end, a tap on the skip control in onExit;
 * both go through leave, which takes the scene down and requests the level. done_ lets that happen
 * once.
 */
#include "frontend/l_cutScene_01.h"

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "engine/system/System.h"
#include "engine/timer/Timer.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/TNT.h"
#include "shell/cleangroup.h"
#include "shell/l_gameMain.h"

namespace game {
namespace {

namespace d = engine::display;
namespace sys = engine::system;

constexpr const char* kLevel = "ep_1_lvl_1";
constexpr double kSkipSize = 42, kSkipInset = 30;

// The edges of the visible area in content points: an origin of -44 and a width of 568 give left
// -44 and right 524.
double left() { return sys::screenOriginX(); }
double right() { return sys::screenOriginX() + sys::viewableWidth(); }
double top() { return sys::screenOriginY(); }
double bottom() { return sys::screenOriginY() + sys::viewableHeight(); }

// Timers made here belong to the manager that onExit cancels, which is why the phases can capture
// a bare this.
void after(double ms, std::function<void()> fn) {
    tnt()->newTimer(ms, [fn = std::move(fn)](TimerEvent&) { fn(); });
}

// With from set, the object starts at the given values and runs back to those it has now;
// otherwise it runs towards them. A null object starts nothing and done is not called, so a step
// that has to follow a picture which may be missing needs a timer instead, as createUI has for the
// background.
void animate(const ObjRef<>& obj, engine::TransitionParams p, std::function<void()> done = {}, bool from = false) {
    if (!obj) return;
    if (done) p.onComplete = [done = std::move(done)](engine::DisplayObject&) { done(); };
    tnt()->newTransition(obj, std::move(p), {}, from);
}

engine::TransitionParams alphaTo(double alpha, double ms) {
    engine::TransitionParams p;
    p.alpha = alpha;
    p.time = ms;
    return p;
}

// An axis given as nullopt is left out, so a picture can slide along the other without losing its
// place.
engine::TransitionParams moveTo(std::optional<double> x, std::optional<double> y, double ms) {
    engine::TransitionParams p;
    p.x = x;
    p.y = y;
    p.time = ms;
    return p;
}

} // namespace

// The first match wins and entries stay until leave, even after their group is removed, so a frame
// name should appear once in the whole scene.
ObjRef<engine::Image> l_cutScene_01::img(const std::string& frame) const {
    for (const auto& [name, image] : images_)
        if (name == frame) return image;
    return {};
}

// Gives an empty reference when the sheet, the group or the frame is missing, so callers test the
// result before they use its size. Frame numbers start at 1. A w or h above 0 replaces the natural
// size: a frame 200 pixels wide at img_scale 0.5 is 100 points wide unless w says otherwise.
ObjRef<engine::Image> l_cutScene_01::picture(const ObjRef<Group>& group, const char* sheetName, const char* frame,
                                             double x, double y, double alpha, double w, double h) {
    auto sheet = require<LG>()->getImageSheet(sheetName);
    if (!sheet || !group) return {};
    const int n = sheet->frame(frame);
    const auto& frames = sheet->sheet->frames;
    if (n < 1 || n > static_cast<int>(frames.size())) return {};
    // A frame's size in points: its pixels at the art's scale.
    const double s = globals().img_scale;
    const auto& rect = frames[static_cast<std::size_t>(n - 1)];
    auto image = d::newImageRect(sheet->obj, n, w > 0 ? w : rect.width * s, h > 0 ? h : rect.height * s, group);
    image->alpha = alpha;
    image->x = x;
    image->y = y;
    images_.emplace_back(frame, image);
    return image;
}

// n runs from 1 to 5 and lands in groups_[n - 1]. The slot is overwritten without cleaning what it
// held, and cutScene has to exist already as the parent.
ObjRef<Group> l_cutScene_01::newPictures(int n, bool shown) {
    auto group = d::newGroup(globals().cutScene);
    group->isVisible = shown;
    groups_[static_cast<std::size_t>(n - 1)] = group;
    return group;
}

// An empty slot is accepted, which lets leave walk through all five whatever phase the scene had
// reached.
void l_cutScene_01::removePictures(int n) {
    auto& group = groups_[static_cast<std::size_t>(n - 1)];
    if (group) cleanGroup(group);
    group.reset();
}

void l_cutScene_01::playPart(int part, int channel) {
    if (!music_) return;
    auto& audio = engine::audio::get();
    audio.setVolume(channel, 1);
    // part runs from 1 to 6, so part 3 is kept in streams_[2] and loads Cinematic_Part_03.mp3. The
    // handle is stored so that leave can dispose of it.
    auto& stream = streams_[static_cast<std::size_t>(part - 1)];
    stream = audio.loadStream("Cinematic_Part_0" + std::to_string(part) + ".mp3");
    // A part sent to a busy channel takes it over.
    audio.play(stream, {.channel = channel});
}

void l_cutScene_01::startPhase() { phaseStarts_.push_back(engine::Engine::current().clock().now()); }

void l_cutScene_01::buildSkip() {
    // Created without cutScene as its parent, so leave has to clean this group separately.
    skip_ = d::newGroup();
    skip_->id = "Exit";
    skip_->x = right() - kSkipInset;
    skip_->y = bottom() - kSkipInset + globals().yOffSet;
    if (auto sheet = require<LG>()->getImageSheet("is_lm_level_ui")) {
        d::newImageRect(sheet->obj, sheet->frame("btn-back-base"), kSkipSize, kSkipSize, skip_);
        auto cross = d::newImageRect(sheet->obj, sheet->frame("btn_plus"), 22, 22, skip_);
        cross->rotation = 45;
        cross->setFillColor(255, 0, 0);
        auto glow = d::newImageRect(sheet->obj, sheet->frame("btn_config_base_sqr_highlit"), kSkipSize, kSkipSize,
                                    skip_);
        glow->alpha = 0.35;
    }
    // Needs cutScene to be set, so createUI creates that group before it calls buildSkip.
    globals().cutScene->data<CutSceneFields>().exitBut = ObjRef<>(skip_);
    auto onTap = engine::makeListener([](engine::Event& e) {
        require<l_cutScene_01>()->onExit(e);
        return true;
    });
    skip_->addEventListener("tap", onTap);
    require<LG>()->addEventListObject(skip_, "tap", engine::Listener{onTap, {}});
}

void l_cutScene_01::createUI() {
    Globals& g = globals();
    if (auto vol = screenServices().volUI.get()) vol->createUI();
    // Only the sound switch decides, as the scene was always played.
    music_ = !g.g_saveData.empty() && g.g_saveData[1].sound_setting.num() == 0;
    g.cutScene = d::newGroup();
    g.cutScene->name = "cutScene";
    auto group = newPictures(1, true);
    // Drawn at twice the screen, it shrinks to the content width.
    auto bg = picture(group, "lm_scene_01", "scene_01", 240, 160, 1, 960, 640);
    picture(group, "lm_scene_01b", "lighting", 240, 160, 0);
    auto l1 = picture(group, "lm_scene_01", "scene_left_01", 0, 160);
    // The size is known only once the picture exists, so its place is set afterwards. With left 0
    // and a width of 100 it waits at -50, just out of view, and slides to 50.
    if (l1) l1->x = left() - l1->width() / 2;
    auto l2 = picture(group, "lm_scene_01", "scene_left_02", 0, 200, 0);
    if (l2) l2->x = left() + l2->width() / 2;
    auto r1 = picture(group, "lm_scene_01", "scene_right_01", 0, 160);
    if (r1) r1->x = right() + r1->width() / 2;
    buildSkip();
    startPhase();
    playPart(1, 1);
    if (l1) animate(l1, moveTo(left() + l1->width() / 2, std::nullopt, 2000));
    if (r1) animate(r1, moveTo(right() - r1->width() / 2, std::nullopt, 2000));
    engine::TransitionParams shrink;
    shrink.xScale = 0.5;
    shrink.yScale = 0.5;
    shrink.time = 2000;
    if (bg)
        animate(bg, shrink, [this] { phase2(); });
    else
        after(2000, [this] { phase2(); });
    g.BackButton = "cutScene";
}

void l_cutScene_01::phase2() {
    startPhase();
    auto left02 = img("scene_left_02");
    auto lighting = img("lighting");
    // All delays in this phase count from its start. Each flash begins after the one before has
    // finished: the picture reaches 0.5 at 850, then at 900 and 1500 jumps to 1 and falls back to
    // 0.5, and from 2000 it rises to 1 for good. An overlap would make a flash return to a
    // half-way alpha.
    after(50, [left02] { animate(left02, alphaTo(0.5, 800)); });
    after(900, [left02] { animate(left02, alphaTo(1, 500), {}, true); });
    after(1500, [left02] { animate(left02, alphaTo(1, 250), {}, true); });
    after(2000, [left02] { animate(left02, alphaTo(1, 250)); });
    after(2300, [lighting] { animate(lighting, alphaTo(1, 60), {}, true); });
    after(2600, [lighting] { animate(lighting, alphaTo(1, 120)); });
    after(5000, [this] { phase3(); });
}

void l_cutScene_01::phase3() {
    startPhase();
    // Kept hidden while group 1 fades out; phase3Crack shows it 600 ms later.
    auto group = newPictures(2, false);
    for (const char* f : {"scene_02aa", "scene_02a"}) picture(group, "lm_scene_01b", f, 240, 160);
    picture(group, "lm_scene_01b", "scene_02b", 240, 160, 0);
    animate(groups_[0], alphaTo(0, 600), [this] {
        removePictures(1);
        require<LG>()->cleanimageSheets();
    });
    after(600, [this] { phase3Crack(); });
}

void l_cutScene_01::phase3Crack() {
    playPart(2, 4);
    auto group = groups_[1];
    if (group) group->isVisible = true;
    // Twenty frame steps that move nothing: a wait counted in frames.
    // A plain wait, which a skip does not cancel: it may end after the scene.
    std::weak_ptr<l_cutScene_01> weak = selfAs<l_cutScene_01>();
    require<LG>()->_translate(ObjRef<>(group), std::nullopt, std::nullopt, 600, [weak] {
        auto self = weak.lock();
        // The wait may outlive a skip, so done_ keeps it from starting music and timers for a
        // scene already taken down.
        if (!self || self->done_) return;
        self->playPart(3, 5);
        after(250, [self = self.get()] {
            animate(self->img("scene_02b"), alphaTo(1, 350), [self] { self->phase4(); });
        });
    });
}

void l_cutScene_01::phase4() {
    startPhase();
    auto group = newPictures(3, false);
    picture(group, "lm_scene_02", "scene_03", 240, 160, 0);
    picture(group, "lm_scene_02", "scene_04", 240, 160, 0);
    // Both inner timers fire 4800 ms into the phase, so group 2 fades out while scene_03 fades in.
    // scene_04 follows at 7800 and phase 5 at 12800.
    after(1800, [this] {
        after(3000, [this] {
            if (auto g3 = groups_[2]) g3->isVisible = true;
            animate(img("scene_03"), alphaTo(1, 250));
            after(3000, [this] {
                animate(img("scene_03"), alphaTo(0, 1000));
                animate(img("scene_04"), alphaTo(1, 1000));
                playPart(4, 6);
                after(5000, [this] { phase5(); });
            });
        });
        after(3000, [this] { animate(groups_[1], alphaTo(0, 250), [this] { removePictures(2); }); });
    });
}

void l_cutScene_01::phase5() {
    startPhase();
    // The group is visible at once, yet nothing shows: its pictures start at alpha 0 or just
    // outside the visible area.
    auto group = newPictures(4, true);
    picture(group, "lm_scene_03", "scene_05a", 240, 160, 0);
    picture(group, "lm_scene_03", "eyes", 240, 130, 0);
    for (auto [frame, x] : {std::pair{"scene_05b", 130.0}, std::pair{"scene_05d", 350.0}})
        if (auto i = picture(group, "lm_scene_03", frame, x, 0)) i->y = bottom() + i->height() / 2;
    if (auto i = picture(group, "lm_scene_03", "scene_05c", 0, 100)) i->x = right() + i->width() / 2;
    playPart(5, 1);
    // Group 3 is already at alpha 1, so this holds scene_04 for a second before the group is
    // removed.
    animate(groups_[2], alphaTo(1, 1000), [this] {
        removePictures(3);
        require<LG>()->cleanimageSheets();
        after(500, [this] { phase5Eyes(); });
    });
}

void l_cutScene_01::phase5Eyes() {
    // Three flashes, at 250, 500 and 750 ms; each fades within 120 ms and is over before the next.
    // At 1000 the eyes come back and stay.
    tnt()->newTimer(
        250,
        [this](TimerEvent&) {
            if (auto eyes = img("eyes")) {
                eyes->alpha = 1;
                animate(eyes, alphaTo(0, 120));
            }
        },
        3);
    after(1000, [this] { animate(img("eyes"), alphaTo(1, 500)); });
    after(1500, [this] {
        animate(img("scene_05a"), alphaTo(1, 1500), [this] {
            auto rise = [](const ObjRef<engine::Image>& i) {
                if (i) animate(i, moveTo(std::nullopt, bottom() - i->height() / 2, 500));
            };
            rise(img("scene_05b"));
            after(3000, [this, rise] {
                if (auto c = img("scene_05c")) animate(c, moveTo(right() - c->width() / 2, std::nullopt, 500));
                rise(img("scene_05d"));
            });
            // Counted from the moment scene_05a is fully shown, which leaves 4.5 seconds after the
            // last two pictures have slid in.
            after(8000, [this] { phase6(); });
        });
    });
}

void l_cutScene_01::phase6() {
    startPhase();
    animate(groups_[3], alphaTo(0, 1000), [this] {
        removePictures(4);
        require<LG>()->cleanimageSheets();
        after(500, [this] { phase6Pictures(); });
    });
}

void l_cutScene_01::phase6Pictures() {
    auto group = newPictures(5, true);
    auto a = picture(group, "lm_scene_03", "scene_06a", 110, 0);
    // The three pictures wait beyond the top, bottom and right edges and enter at 0, 2000 and 4000
    // ms.
    if (a) a->y = top() - a->height() / 2;
    auto b = picture(group, "lm_scene_03", "scene_06b", 240, 0);
    if (b) b->y = bottom() + b->height() / 2;
    auto c = picture(group, "lm_scene_03", "scene_06c", 0, 110);
    if (c) c->x = right() + c->width() / 2;
    if (a) animate(a, moveTo(std::nullopt, top() + a->height() / 2, 450));
    after(2000, [b] {
        if (b) animate(b, moveTo(std::nullopt, bottom() - b->height() / 2, 450));
    });
    after(4000, [c] {
        if (c) animate(c, moveTo(right() - c->width() / 2, std::nullopt, 450));
    });
    playPart(6, 4);
    after(10000, [this] { end(); });
}

void l_cutScene_01::end() {
    if (done_) return;
    leave();
}

void l_cutScene_01::onExit(engine::Event& event) {
    if (done_ || tapId(event) != "Exit") return;
    // Cancelled before leave, since pending callbacks would go on to build phases into a scene
    // that is gone.
    tnt()->cancelAllTransitions();
    tnt()->cancelAllTimers();
    leave();
}

void l_cutScene_01::leave() {
    done_ = true;
    auto& audio = engine::audio::get();
    // Channels are stopped before the streams they play are disposed of.
    for (int ch = 1; ch <= 32; ++ch) audio.stop(ch);
    // Never released by the scene's first form; each part is a whole stream.
    for (auto& s : streams_)
        if (s) audio.dispose(s);
    for (int n = 1; n <= 5; ++n) removePictures(n);
    require<LG>()->cleanimageSheets();
    Globals& g = globals();
    if (g.cutScene) cleanGroup(g.cutScene);
    g.cutScene.reset();
    if (skip_) cleanGroup(skip_);
    skip_.reset();
    images_.clear();
    // The callback holds no pointer to the scene and looks up the switch when it fires, so it does
    // not need this module to stay loaded.
    engine::timer::performWithDelay(kNextLevelMs, [](engine::TimerEvent&) {
        require<l_gameMain>()->CoreScreens("nextlevel", kLevel);
    });
}

// Covers an unload before leave has run; with music off, or for parts not yet reached, the slots
// are empty and are passed over.
void l_cutScene_01::onUnload() {
    auto& audio = engine::audio::get();
    for (auto& s : streams_)
        if (s) audio.dispose(s);
}

} // namespace game
