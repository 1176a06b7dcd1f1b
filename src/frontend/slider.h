#pragma once
// The episode pager: the carousel's strip of four cards, half a visible width
// apart, paged by drags, flicks and dot taps (PagerCore). It stays loaded
// across screen teardowns; init resets all of its state for each build.
#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"
#include "engine/timer/Transition.h"
#include "frontend/PagerCore.h"

namespace game {

class slider : public engine::Module {
public:
    static constexpr const char* kName = "slider";
    static constexpr double kSnapSpeed = 1000;

    // Mode 1 (pages W/2 apart) is the only mode; the argument is not read.
    void setSliderMode(int = 1) {}
    // Fresh drag state, page 1, no running slide; builds the pager group with
    // its strip and dots, and slides to page last_ep at 2500 points a second.
    void init();
    engine::ObjRef<engine::Group> getSprite() const { return group_; }
    // Appends a page; a dot goes into the dots group and takes dot taps.
    void addSlide(const engine::ObjRef<engine::Group>& page, const engine::ObjRef<engine::Group>& dot = {});
    void slideTo(int page, double speed);
    void slideEndCb();
    void slider_tapCb(engine::Event& event);
    void startDrag(const engine::Event& event);
    void drag(const engine::Event& event);
    void endDrag(const engine::Event& event);
    engine::DisplayObject* getSlide(int page) const;

    int currentPage() const { return current_; }
    double pageWidth() const { return pageWidth_; }
    engine::ObjRef<engine::Group> strip() const { return strip_; }
    bool dragging() const { return drag_.dragging; }

private:
    bool onTouch(engine::Event& event);

    PagerDrag drag_;
    int current_ = 1;
    int pages_ = 0;
    double pageWidth_ = 240;
    engine::TransitionHandle running_;
    engine::ObjRef<engine::Group> group_, strip_, dots_;
};

} // namespace game
