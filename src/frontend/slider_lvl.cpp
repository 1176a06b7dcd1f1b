/*
 * Pages the level strips, one per episode, with a single drag state and a single running slide
 * between them. Touches find their episode in the strip's LevelStrip fields and dot taps find it
 * in the dot's PageDot fields; both end in slideTo, whose end callback settles the page index, the
 * dots and the saved page. Two separate flags hold the pager still, and each method checks the one
 * that concerns it. The mode has to be set before start, because start fixes the strip's page
 * width from it.
 */
#include "frontend/slider_lvl.h"

#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/system/System.h"
#include "frontend/FrontEndTaps.h"
#include "shell/Game.h"

namespace game {
namespace {

double now() { return engine::system::getTimer(); }

void rememberPage(int page) {
    auto& saves = globals().g_saveData;
    if (!saves.empty()) saves[1].last_ep_slider = page;
}

// Only pages 1 and 2 are restored; a missing save or another value gives page 1.
int savedPage() {
    const auto& saves = globals().g_saveData;
    const double page = saves.empty() ? 1 : saves[1].last_ep_slider.num();
    return page >= 1 && page <= 2 ? static_cast<int>(page) : 1;
}

} // namespace

// With no main menu fields to read, the pagers count as not frozen.
bool levelPagersFrozen() {
    const auto* f = fieldsOf<MainMenuFields>(globals().mainMenu_dis);
    return f && f->canMove;
}

// The module is looked up on each call, so the link holds no pointer that an unload could leave
// behind.
void LevelSliderLink::slideTo(int page, double speed, int episode) {
    require<slider_lvl>()->slideTo(page, speed, episode);
}

void slider_lvl::start(int episode) {
    namespace d = engine::display;
    drag_ = {};
    running_ = {};  // forgotten, not cancelled: a slide under way runs on
    group_ = d::newGroup();
    group_->name = "mode_" + std::to_string(mode_);
    auto strip = d::newGroup(group_);
    // The fields live on the strip itself, so a touch or a slide's end needs only the strip to
    // know its episode and page width.
    LevelStrip& f = strip->data<LevelStrip>();
    f.myEp = episode;
    f.pageWidth = mode_ == 2 ? engine::system::viewableWidth() : engine::system::viewableWidth() / 2;
    strips_[episode] = strip;
    dots_[episode] = d::newGroup(group_);
    auto touch = engine::makeListener([](engine::Event& e) { return require<slider_lvl>()->touchCb_lvl(e); });
    strip->addEventListener("touch", touch);
    require<LG>()->addEventListObject(strip, "touch", engine::Listener{touch, {}});
    slideTo(savedPage(), pager::kOpenSpeed, episode);
}

void slider_lvl::addSlide(const engine::ObjRef<engine::Group>& page, const engine::ObjRef<engine::Group>& dot,
                          int episode) {
    LevelStrip* f = stripOf(episode);
    if (!f || !page) return;
    strips_[episode]->insert(page.get());
    page->x = f->pages * f->pageWidth;
    ++f->pages;
    if (!dot) return;
    dots_[episode]->insert(dot.get());
    if (auto* pd = dot->findData<PageDot>()) {
        // tapCb reads the episode back from here, as the dot's id carries only the page number.
        pd->myEp = episode;
        if (pd->base) pd->base->isHitTestable = true;
        addTap(pd->base, [](engine::Event& e) { require<slider_lvl>()->tapCb(e); });
    }
    if (levelPagersFrozen()) return;
    pager::showDots(dots_[episode], f->currSlideIndex);
    rememberPage(f->currSlideIndex);
}

void slider_lvl::slideTo(int page, double speed, int episode) {
    // After a level hit the request is dropped whole: the slide stops where it is, and neither the
    // saved page nor request_ changes.
    if (levelHit) {
        engine::transition::cancel(running_);
        return;
    }
    LevelStrip* f = stripOf(episode);
    if (!f) return;
    // The page is saved when the slide is asked for, so it is kept even if the slide is cancelled
    // before its end.
    rememberPage(page);
    request_ = {episode, page};
    engine::transition::cancel(running_);
    auto strip = strips_[episode];
    // Always a full width here, whatever the mode.
    const double width = engine::system::viewableWidth();
    const double ms = pager::slideMs(strip->x, page, width, speed, kSnapSpeed);
    // The callback carries its own strip because running_ serves each episode in turn. It asks for
    // an already loaded module and does nothing without one, where require could bring the module
    // back after a teardown.
    running_ = pager::slide(strip, page, width, ms, [strip] {
        if (auto self = Game::current().modules.loaded<slider_lvl>()) self->slideEndCb(strip);
    });
}

void slider_lvl::slideEndCb(const engine::ObjRef<engine::Group>& strip) {
    running_ = {};
    auto* f = strip ? strip->findData<LevelStrip>() : nullptr;
    if (!f) return;
    // The index follows the strip even while frozen; only the dots and the saved page are held
    // back.
    f->currSlideIndex = pager::nearestPage(strip->x, f->pageWidth);
    if (levelPagersFrozen()) return;
    pager::showDots(dots_[f->myEp], f->currSlideIndex);
    rememberPage(f->currSlideIndex);
}

void slider_lvl::tapCb(engine::Event& event) {
    if (levelPagersFrozen() || !event.target) return;
    // The tap lands on the dot's base, which has the page id, while the PageDot fields sit on its
    // parent.
    const auto* dot = event.target->parent() ? event.target->parent()->findData<PageDot>() : nullptr;
    const std::string& id = event.target->id;
    if (!dot || id.empty() || id.size() > 2 || id.find_first_not_of("0123456789") != std::string::npos) return;
    slideTo(std::stoi(id), pager::kOpenSpeed, dot->myEp);
}

bool slider_lvl::touchCb_lvl(engine::Event& event) {
    // After a level hit the touch is still reported as handled, so it goes no further; a target
    // without strip fields returns false instead.
    if (levelHit || !event.target) return true;
    const auto* f = event.target->findData<LevelStrip>();
    if (!f) return false;
    const int episode = f->myEp;
    if (event.phase == "began") {
        startDrag(event, episode);
        engine::input::setFocus(event.target, event.id);
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        endDrag(event, episode);
        engine::input::setFocus({}, event.id);
    } else {
        drag(event, episode);
    }
    return true;
}

void slider_lvl::startDrag(const engine::Event& event, int episode) {
    auto strip = getSlide(episode);
    if (!strip) return;
    pager::startDrag(drag_, event.x, strip->x, now());
    engine::transition::cancel(running_);
}

void slider_lvl::drag(const engine::Event& event, int episode) {
    if (levelHit) return;
    auto strip = getSlide(episode);
    if (!strip) return;
    // A move without a "began" starts the drag here, so the offset is taken from the current
    // finger position.
    if (!drag_.dragging) startDrag(event, episode);
    strip->x = pager::drag(drag_, event.x, now());
}

void slider_lvl::endDrag(const engine::Event&, int episode) {
    // Frozen, the drag flag stays on until the next build.
    if (levelPagersFrozen()) return;
    LevelStrip* f = stripOf(episode);
    if (!f) return;
    auto strip = strips_[episode];
    const PageTarget t = pager::release(drag_, now(), strip->x, f->currSlideIndex, f->pages, f->pageWidth, kSnapSpeed);
    slideTo(t.page, t.speed, episode);
}

engine::ObjRef<engine::Group> slider_lvl::getSlide(int episode) const {
    // find is used because operator[] would add an empty entry for an unknown episode.
    auto it = strips_.find(episode);
    return it == strips_.end() ? engine::ObjRef<engine::Group>() : it->second;
}

// Gives nullptr for an episode that has no strip yet, which callers use as their guard before
// indexing strips_ directly.
LevelStrip* slider_lvl::stripOf(int episode) const {
    auto strip = getSlide(episode);
    return strip ? strip->findData<LevelStrip>() : nullptr;
}

} // namespace game
