#pragma once
// The drag, flick and snap core of the two paging sliders. A strip of pages
// follows the finger sideways; when the finger lifts, a quick flick (the last
// touch step over the time since it, above 500 points per second) moves one
// page from the current one, anything slower snaps to the nearest page. The
// pagers differ only in their snap speed and in the guards around these steps.
#include <optional>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/timer/Transition.h"

namespace game {

// A page dot, built by the screen: base takes the taps (its id is the page),
// onObj shows while its page is current, offObj otherwise.
struct PageDot : engine::Component {
    engine::ObjRef<> base, onObj, offObj;
    int myEp = 0;  // the level pager's episode
};

struct PagerDrag {
    bool dragging = false;
    double startX = 0;       // the touch x when the drag began
    double stripStartX = 0;  // the strip x when the drag began
    double lastX = 0;        // the last touch x
    double lastTime = 0;     // frame clock, ms, of the last touch event
    double step = 0;         // x difference of the last two touch events
};

struct PageTarget {
    int page;
    double speed;  // points per second
};

namespace pager {

inline constexpr double kFlickSpeed = 500;
inline constexpr double kOpenSpeed = 2500;  // opening slides and dot taps
inline constexpr double kShortestDtMs = 10;

// 1 + floor((-x + P/2) / P).
int nearestPage(double stripX, double pageWidth);
// Where the strip stands with page in place.
double pageX(int page, double pageWidth);

void startDrag(PagerDrag& d, double touchX, double stripX, double now);
// The strip x the move gives.
double drag(PagerDrag& d, double touchX, double now);
// The page and speed a release goes to: a flick from current, else the
// nearest page at the snap speed; a target off the strip stays on current.
PageTarget release(PagerDrag& d, double now, double stripX, int current, int pages, double pageWidth,
                   double snapSpeed);

// The slide's length in ms covering the remaining distance at speed; a speed
// of 0 or one that is not finite takes the snap speed.
double slideMs(double stripX, int page, double pageWidth, double speed, double snapSpeed);

// A plain linear transition of the strip's x to page, ending in onEnd.
engine::TransitionHandle slide(const engine::ObjRef<engine::Group>& strip, int page, double pageWidth, double ms,
                               std::function<void()> onEnd);

// Dot i of dots shows onObj when i is page, offObj otherwise.
void showDots(const engine::ObjRef<engine::Group>& dots, int page);

} // namespace pager
} // namespace game
