#pragma once
// The level pager: one strip of level pages per episode, a full visible width
// apart once the grid sets mode 2, paged by drags, flicks and dot taps
// (PagerCore). Its drag state and running slide are shared by the three
// strips. It remembers the page in last_ep_slider and the last slide request,
// and freezes while a level is being started: levelHit (set by the grid's
// level tap) stops touches and slides, canMove of mainMenu_dis stops drag
// ends, dot taps and the page writes at a slide's end. Every screen teardown
// unloads it, so its lists and flags start empty at the next build.
#include <map>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"
#include "engine/timer/Transition.h"
#include "frontend/PagerCore.h"
#include "shell/ScreenServices.h"

namespace game {

// A level strip's own fields.
struct LevelStrip : engine::Component {
    int myEp = 0;
    int currSlideIndex = 1;
    int pages = 0;
    double pageWidth = 480;
};

// The last slide request: episode and page, 0 before the first.
struct EpUIData {
    int e = 0, s = 0;
};

class slider_lvl : public engine::Module, public LevelSlider {
public:
    static constexpr const char* kName = "slider_lvl";
    static constexpr double kSnapSpeed = 800;

    void setSliderMode(int mode) { mode_ = mode == 2 ? 2 : 1; }
    // A fresh pager group, strip and dots for the episode, sliding to page
    // last_ep_slider at 2500 points a second.
    void start(int episode);
    engine::ObjRef<engine::Group> getSprite() const { return group_; }
    void addSlide(const engine::ObjRef<engine::Group>& page, const engine::ObjRef<engine::Group>& dot, int episode);
    void slideTo(int page, double speed, int episode) override;
    void slideEndCb(const engine::ObjRef<engine::Group>& strip);
    void tapCb(engine::Event& event);
    bool touchCb_lvl(engine::Event& event);
    EpUIData getEpUIData() const { return request_; }
    void startDrag(const engine::Event& event, int episode);
    void drag(const engine::Event& event, int episode);
    void endDrag(const engine::Event& event, int episode);
    engine::ObjRef<engine::Group> getSlide(int episode) const;

    // A level has been chosen from a grid: no touch, drag or slide from now on.
    bool levelHit = false;
    bool dragging() const { return drag_.dragging; }

private:
    LevelStrip* stripOf(int episode) const;

    int mode_ = 1;
    PagerDrag drag_;
    engine::TransitionHandle running_;
    engine::ObjRef<engine::Group> group_;
    std::map<int, engine::ObjRef<engine::Group>> strips_, dots_;
    EpUIData request_;
};

// Whether the level pagers are frozen by a level tap (canMove of mainMenu_dis).
bool levelPagersFrozen();

// The grid's _slider: the level pager's slideTo, asked for at call time.
class LevelSliderLink : public LevelSlider {
public:
    void slideTo(int page, double speed, int episode) override;
};

} // namespace game
