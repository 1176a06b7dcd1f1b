/*
 * Turns a finger's movement over a strip of pages into the page to rest on and the slide that gets
 * there. startDrag fills a PagerDrag, drag updates it and returns the strip's new x, and release
 * uses the last step and its time to pick a page and speed. slideMs makes a duration of that speed
 * for slide. Pages count from 1, and page 1 stands at x 0.
 */
#include "frontend/PagerCore.h"

#include <cmath>

namespace game::pager {

// With pages 480 wide and the strip at -700, (700 + 240) / 480 is 1.96, which floors to 1 and
// gives page 2.
int nearestPage(double stripX, double pageWidth) {
    return 1 + static_cast<int>(std::floor((-stripX + pageWidth / 2) / pageWidth));
}

double pageX(int page, double pageWidth) { return -(page - 1) * pageWidth; }

void startDrag(PagerDrag& d, double touchX, double stripX, double now) {
    d.dragging = true;
    d.startX = touchX;
    d.lastX = touchX;
    d.stripStartX = stripX;
    d.lastTime = now;
    d.step = 0;
}

double drag(PagerDrag& d, double touchX, double now) {
    d.step = touchX - d.lastX;
    d.lastX = touchX;
    d.lastTime = now;
    return d.stripStartX + (touchX - d.startX);
}

PageTarget release(PagerDrag& d, double now, double stripX, int current, int pages, double pageWidth,
                   double snapSpeed) {
    d.dragging = false;
    // The 10 ms floor prevents a division by zero: a step of -8 released at once counts as -800
    // points per second, a flick to the next page.
    const double dt = std::max(now - d.lastTime, kShortestDtMs);
    const double v = d.step / (dt / 1000);
    PageTarget t{nearestPage(stripX, pageWidth), snapSpeed};
    if (std::abs(v) > kFlickSpeed) t = {current - (v > 0 ? 1 : -1), std::abs(v)};
    // A flick to the right on page 1 aims at page 0, so the strip returns to page 1 at the snap
    // speed.
    if (t.page < 1 || t.page > pages) t = {current, snapSpeed};
    return t;
}

double slideMs(double stripX, int page, double pageWidth, double speed, double snapSpeed) {
    if (!std::isfinite(speed) || speed == 0) speed = snapSpeed;
    return 1000 * std::abs(stripX + (page - 1) * pageWidth) / std::abs(speed);
}

engine::TransitionHandle slide(const engine::ObjRef<engine::Group>& strip, int page, double pageWidth, double ms,
                               std::function<void()> onEnd) {
    if (!strip) return {};
    engine::TransitionParams p;
    p.x = pageX(page, pageWidth);
    p.time = ms;
    p.onComplete = [onEnd = std::move(onEnd)](engine::DisplayObject&) {
        if (onEnd) onEnd();
    };
    return engine::transition::to(strip, p);
}

void showDots(const engine::ObjRef<engine::Group>& dots, int page) {
    if (!dots) return;
    for (long i = 1; i <= dots->numChildren(); ++i) {
        const auto* dot = dots->child(i)->findData<PageDot>();
        if (!dot) continue;
        if (dot->onObj) dot->onObj->isVisible = i == page;
        if (dot->offObj) dot->offObj->isVisible = i != page;
    }
}

} // namespace game::pager
