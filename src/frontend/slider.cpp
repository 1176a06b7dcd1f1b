/*
 * Turns touches on a strip of pages into paging: a drag moves strip_->x directly, and a release or
 * a dot tap ends in slideTo, which animates the strip to a page. The end of that slide reads the
 * page back from the strip's position and lights its dot. The running slide and any drag write the
 * same strip x, so each start cancels the slide before it. init must run before addSlide, since
 * pages are placed with the width it measures.
 */
#include "frontend/slider.h"

#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/system/System.h"
#include "frontend/FrontEndTaps.h"
#include "shell/Game.h"

namespace game {

void slider::init() {
    namespace d = engine::display;
    drag_ = {};
    current_ = 1;
    pages_ = 0;
    running_ = {};
    pageWidth_ = engine::system::viewableWidth() / 2;
    group_ = d::newGroup();
    group_->name = "mode_1";
    strip_ = d::newGroup(group_);
    dots_ = d::newGroup(group_);
    auto touch = engine::makeListener([](engine::Event& e) { return require<slider>()->onTouch(e); });
    strip_->addEventListener("touch", touch);
    require<LG>()->addEventListObject(strip_, "touch", engine::Listener{touch, {}});
    const auto& saves = globals().g_saveData;
    const double lastEp = saves.empty() ? 1 : saves[1].last_ep.num();
    // A last_ep outside 1 to 3 opens page 1, and a fraction is dropped, so 2.5 opens page 2.
    slideTo(lastEp >= 1 && lastEp <= 3 ? static_cast<int>(lastEp) : 1, pager::kOpenSpeed);
}

void slider::addSlide(const engine::ObjRef<engine::Group>& page, const engine::ObjRef<engine::Group>& dot) {
    if (!strip_ || !page) return;
    strip_->insert(page.get());
    // The count before the increment gives the place: with a page width of 240 the first three
    // pages stand at 0, 240 and 480.
    page->x = pages_ * pageWidth_;
    ++pages_;
    if (!dot) return;
    dots_->insert(dot.get());
    if (const auto* f = dot->findData<PageDot>()) {
        // A dot off its page hides its base; it still takes the tap that pages to it.
        if (f->base) f->base->isHitTestable = true;
        addTap(f->base, [](engine::Event& e) { require<slider>()->slider_tapCb(e); });
    }
    pager::showDots(dots_, 1);
}

void slider::slideTo(int page, double speed) {
    engine::transition::cancel(running_);
    if (!strip_) return;
    const double ms = pager::slideMs(strip_->x, page, pageWidth_, speed, kSnapSpeed);
    running_ = pager::slide(strip_, page, pageWidth_, ms, [] { require<slider>()->slideEndCb(); });
}

void slider::slideEndCb() {
    if (!strip_) return;
    // The page comes from where the strip stands, not from the page that was asked for.
    current_ = pager::nearestPage(strip_->x, pageWidth_);
    pager::showDots(dots_, current_);
}

void slider::slider_tapCb(engine::Event& event) {
    if (!event.target) return;
    const std::string& id = event.target->id;
    // At most two digits pass, so std::stoi can neither throw nor overflow.
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 2) return;
    slideTo(std::stoi(id), pager::kOpenSpeed);
}

bool slider::onTouch(engine::Event& event) {
    if (event.phase == "began") {
        startDrag(event);
        // The strip keeps the touch while the finger is down, also off the strip.
        engine::input::setFocus(strip_, event.id);
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        // A cancelled touch ends the drag too, or the strip would stay between pages.
        endDrag(event);
        // An empty target gives up the focus taken at "began" for this touch id.
        engine::input::setFocus({}, event.id);
    } else {
        drag(event);
    }
    return true;
}

void slider::startDrag(const engine::Event& event) {
    if (!strip_) return;
    pager::startDrag(drag_, event.x, strip_->x, engine::system::getTimer());
    // A slide left running would go on writing strip_->x against the finger.
    engine::transition::cancel(running_);
}

void slider::drag(const engine::Event& event) {
    if (!strip_) return;
    // A move can arrive with no "began" on the strip; the drag then starts from this point.
    if (!drag_.dragging) startDrag(event);
    strip_->x = pager::drag(drag_, event.x, engine::system::getTimer());
}

void slider::endDrag(const engine::Event&) {
    if (!strip_) return;
    const PageTarget t =
        pager::release(drag_, engine::system::getTimer(), strip_->x, current_, pages_, pageWidth_, kSnapSpeed);
    slideTo(t.page, t.speed);
}

engine::DisplayObject* slider::getSlide(int page) const {
    // Pages count from 1 in the order they were added; any other number gives nullptr.
    if (!strip_ || page < 1 || page > strip_->numChildren()) return nullptr;
    return strip_->child(page);
}

} // namespace game
