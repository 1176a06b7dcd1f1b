#include "interactions/SpiritPaths.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "interactions/Ghost.h"
#include "interactions/SlashLines.h"
#include "level/LevelMarks.h"
#include "shell/Game.h"
#include "shell/Globals.h"

namespace game::interactions {

namespace {

using engine::ObjRef;
using engine::Point;

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
Point pointOf(const PathPoint& p) { return {p.x, p.y}; }

ScoreBoardFields* scoreFields() { return fieldsOf<ScoreBoardFields>(globals().gameUI_dis); }

void plainMove(const ObjRef<>& obj, engine::TransitionParams p) {
    if (obj) engine::transition::to(obj, std::move(p));
}

// The score text steps down while a path is drawn, out of the bar's way.
void scoreTextDown(bool down) {
    const ScoreBoardFields* f = scoreFields();
    if (!f) return;
    engine::TransitionParams p;
    p.y = f->orgY + (down ? SpiritPaths::kScoreDrop : 0);
    p.time = SpiritPaths::kScoreMoveMs;
    plainMove(f->score_board, p);
}

bool timeFreezeOn() {
    const level::LevelRootFields* root = level::rootFields();
    return root && root->isTimeFreeze;
}

} // namespace

double SpiritPaths::pathPointLimit() {
    const auto& saves = globals().g_saveData;
    return 24 + (saves.empty() ? 0 : saves[1].skill_power.num()) / 20;
}

ObjRef<> SpiritPaths::pathOwner() const {
    if (!pathOwner_ || pathOwner_->data<Ghost>().isDieing) return {};
    return pathOwner_;
}

// So that the fill is used up when the path is full.
double SpiritPaths::barStep() {
    const LevelHudFields* hud = level::hudFields();
    if (!hud) return 0;
    return (hud->orGX - engine::system::screenOriginX() - 4) / (pathPointLimit() - 1);
}

void SpiritPaths::showBar(bool shown) {
    LevelHudFields* hud = level::hudFields();
    if (!hud || !hud->SB_DISGROUP) return;
    auto bar = hud->SB_DISGROUP;
    if (shown) {
        bar->toFront();
        bar->isVisible = true;
        bar->alpha = 0;
        engine::TransitionParams p;
        p.alpha = 1;
        p.time = kBarFadeMs;
        plainMove(bar, p);
    } else {
        bar->alpha = 0;
        bar->isVisible = false;
        if (hud->SB_IMAGECOLOR) hud->SB_IMAGECOLOR->x = hud->resetX;
    }
    scoreTextDown(shown);
}

bool SpiritPaths::touchGhost(engine::Event& e) {
    const ObjRef<> halo = e.target;
    if (!halo) return false;
    const bool pausedAtArrival = ask(calls_->isLevelPaused);
    if (globals().tutorial_dis) return false;
    // Only a touch-down takes the drag; an event from another halo meanwhile,
    // or one on a halo that holds no touch, goes on to the slash lines.
    const ObjRef<> owner = pathOwner();
    if (owner && !owner.same(halo)) return false;
    Ghost& path = halo->data<Ghost>();
    if (e.phase != "began" && !path.isFocus) return false;
    if (!ask(calls_->getLevelStat) && !halo->data<Ghost>().isCatcher) {
        abandon(halo);
        return false;
    }
    const Point at = globals().ground_dis ? globals().ground_dis->contentToLocal({e.x, e.y}) : Point{e.x, e.y};
    if (e.phase == "began") return began(halo, at, e.id);
    if (e.phase == "moved") moved(halo, at, pausedAtArrival);
    else if (e.phase == "ended" || e.phase == "cancelled") ended(halo, pausedAtArrival);
    return true;
}

// The level stopped running under the finger: the drawing and the halo go,
// and slash input stays as the level's end left it.
void SpiritPaths::abandon(const ObjRef<>& halo) {
    endDrawing(halo, false);
    PathFlight::removeDots(halo->data<Ghost>());
    halo->removeSelf();
}

bool SpiritPaths::began(const ObjRef<>& halo, Point at, long touchId) {
    pathOwner_ = halo;
    Ghost& path = halo->data<Ghost>();
    if (path.tween) path.tween->pause();
    slash_.slashLineMode(false);
    path.allowLineDraw = true;
    path.Tweening = false;
    path.points = {{at.x, at.y}};
    path.images.clear();
    showBar(true);
    engine::input::setFocus(halo, touchId);
    ownerTouch_ = touchId;
    if (LevelHudFields* hud = level::hudFields()) hud->hasFocuse = true;
    path.isFocus = true;
    path.lastPoint = 1;
    path.lastDis = 0;
    return true;
}

void SpiritPaths::moved(const ObjRef<>& halo, Point at, bool pausedAtArrival) {
    Ghost& path = halo->data<Ghost>();
    if (path.points.empty()) path.points.push_back({at.x, at.y});
    const double limit = pathPointLimit();
    if (static_cast<double>(path.points.size()) >= limit || path.lastPoint >= limit) {
        if (distance(pointOf(path.points.back()), at) > PathFlight::kSpacing) path.points.push_back({at.x, at.y});
        finish(halo, pausedAtArrival, false);
        return;
    }
    if (distance(pointOf(path.points.back()), at) > PathFlight::kSpacing) addPoint(halo, at);
}

// However far the finger went, one point exactly a spacing further on.
void SpiritPaths::addPoint(const ObjRef<>& halo, Point at) {
    Ghost& path = halo->data<Ghost>();
    const Point last = pointOf(path.points.back());
    const double d = distance(last, at), k = PathFlight::kSpacing / d;
    ++path.lastPoint;
    path.points.push_back({last.x + (at.x - last.x) * k, last.y + (at.y - last.y) * k});
    if (LevelHudFields* hud = level::hudFields(); hud && hud->SB_IMAGECOLOR) hud->SB_IMAGECOLOR->x -= barStep();
    if (!path.allowLineDraw || path.points.size() < 3) return;
    if (path.tween) path.tween->pause();
    path.Tweening = true;
    path.allowLineDraw = false;
    flight_.drawLine(halo);
    plainLater(calls_, 1, [halo] {
        if (halo) halo->data<Ghost>().allowLineDraw = true;
    });
}

void SpiritPaths::ended(const ObjRef<>& halo, bool pausedAtArrival) {
    if (halo->data<Ghost>().points.size() >= 4) finish(halo, pausedAtArrival, true);
    else drop(halo, pausedAtArrival);
}

// A path of enough points: drawn for good, the spirit off the steerable list
// and on its way. A path that keeps fewer than 2 dots once the points near
// the spirit are dropped gets no arrow and is no path: it ends as a drop.
void SpiritPaths::finish(const ObjRef<>& halo, bool pausedAtArrival, bool startNow) {
    if (!flight_.redrawPath(halo)) return drop(halo, pausedAtArrival);
    endDrawing(halo);
    Ghost& path = halo->data<Ghost>();
    if (path.images.front()) path.images.front()->removeSelf();
    path.images.erase(path.images.begin());
    if (!path.isSpiritRemoved) {
        path.isSpiritRemoved = true;
        if (calls_->subSpiritlist) calls_->subSpiritlist(path.imagebody);
    }
    if (path.tween) path.tween->cancel();
    plainLater(calls_, 1, [this, halo, pausedAtArrival, startNow] {
        freezeCheck(pausedAtArrival);
        if (!startNow) flight_.moveAlongPath(halo);
    });
    if (startNow) flight_.moveAlongPath(halo);
}

// No path: the spirit stays steerable and, unless the time freeze holds it,
// flies on as it did.
void SpiritPaths::drop(const ObjRef<>& halo, bool pausedAtArrival) {
    endDrawing(halo);
    Ghost& path = halo->data<Ghost>();
    PathFlight::removeDots(path);
    path.points.clear();
    plainLater(calls_, 1, [this, halo, pausedAtArrival] {
        freezeCheck(pausedAtArrival);
        if (!halo || timeFreezeOn()) return;
        if (auto& tween = halo->data<Ghost>().tween) tween->resume();
    });
}

void SpiritPaths::cancelDrag(const ObjRef<>& halo) {
    if (!halo || !halo->data<Ghost>().isFocus) return;
    endDrawing(halo);
    Ghost& path = halo->data<Ghost>();
    PathFlight::removeDots(path);
    path.points.clear();
}

// Whatever ends a drawing: the drag has no owner, slash input is back, the
// bar goes and the halo lets go of the touch.
void SpiritPaths::endDrawing(const ObjRef<>& halo, bool slashOn) {
    pathOwner_.reset();
    if (slashOn) slash_.slashLineMode(true);
    showBar(false);
    Ghost& path = halo->data<Ghost>();
    auto& input = engine::Engine::current().service<engine::Input>();
    if (path.isFocus && input.focus(ownerTouch_).same(halo)) input.setFocus(nullptr, ownerTouch_);
    path.isFocus = false;
    if (LevelHudFields* hud = level::hudFields()) hud->hasFocuse = false;
}

// The last steerable spirit has its path: a time freeze ends with it.
void SpiritPaths::freezeCheck(bool pausedAtArrival) {
    const std::optional<int> n = calls_->getPathingSpirits ? calls_->getPathingSpirits() : std::nullopt;
    if (!n || *n > 0) return;
    LevelHudFields* hud = level::hudFields();
    const ObjRef<engine::Group> button = hud ? hud->timefreeze_dis : ObjRef<engine::Group>();
    if (button && button->isVisible) {
        if (level::LevelRootFields* root = level::rootFields()) root->isTimeFreeze = false;
        if (LevelDisplayFields* d = level::displayFields()) d->GUI_MODE.reset();
        if (pausedAtArrival && calls_->levelResume) calls_->levelResume();
    }
    if (button) button->isVisible = false;
}

} // namespace game::interactions
