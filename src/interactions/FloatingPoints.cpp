// The floating texts of the score board and the interaction marker.
#include <cmath>
#include <numbers>

#include "assets/CollisionFilter.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/timer/Timer.h"
#include "interactions/ScoreBoard.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/dmBitmapFont.h"

namespace game::interactions {

namespace {

// The box's corner is x, y and the text is centred inside w by h, so a caller that wants it
// centred on a point passes that point less half the box.
engine::ObjRef<BitmapText> regionText(const std::string& text, double x, double y, double w, double h) {
    return require<dmBitmapFont>()->newText({.fontName = "FONT1", .text = text, .x = x, .y = y, .charSpacing = 1,
                                             .rWidth = w, .rHeight = h, .rFlowX = "center", .rFlowY = "center",
                                             .parent = globals().points_dis});
}

// A fade of ms pausable time, then the text goes.
void fadeAndDelete(const engine::ObjRef<>& text, double ms, std::optional<double> toY = std::nullopt) {
    engine::TransitionParams p;
    p.time = ms;
    p.alpha = 0;
    // Left empty, toY gives the transition no y target, which leaves the height to whatever else
    // moves the text.
    p.y = toY;
    p.onComplete = [](engine::DisplayObject& o) { ScoreBoard::deletTxt(engine::ObjRef<>(&o)); };
    tnt()->newTransition(text, p);
}

// The points text drifts up and towards the screen's middle, bent by gravity.
void launch(const engine::ObjRef<>& text) {
    if (!text) return;
    engine::physics::FixtureDef def{.density = 0, .friction = 0, .bounce = 0};
    def.filter = assets::filters::noCollision;
    auto body = engine::physics::addBody(*text, engine::physics::BodyType::Dynamic, {def});
    if (!body.isValid()) return;
    body.setFixedRotation(true);
    const auto at = text->localToContent({0, 0});
    // Only the sideways speed uses the angle; the upward speed is 150 wherever the text starts. At
    // (120, 160) the cosine is 1 and it moves right at 75, at (360, 160) it moves left at 75, and
    // straight above or below the middle the cosine is about 0, so it just rises.
    const double angle = std::atan2(160 - at.y, 240 - at.x);
    body.setLinearVelocity(75 * std::cos(angle), -150);
}

} // namespace

void ScoreBoard::pointsText(std::optional<double> x, double y, double value, engine::Color color,
                            std::optional<int> runLength) {
    auto& g = globals();
    // This guard comes before the combo text, so a missing or non-finite position suppresses both
    // texts.
    if (!x || !std::isfinite(*x) || !std::isfinite(y)) return;
    engine::Point p{*x, y};
    if (g.level_display) p = g.level_display->localToContent(p);
    p = keepOffEdges(p, hudEdgeBars());
    if (runLength) comboText(*runLength);
    const std::string label = "+" + TextArg(value).value;
    // Half of 60 by 18 is taken off to centre the box on p: for p = (100, 50) it starts at (70,
    // 41).
    auto text = regionText(label, p.x - 30, p.y - 9, 60, 18);
    if (!text) return;
    if (g.points_dis) {
        // Up to here the position is in content coordinates, but a child of points_dis is placed
        // in that group's own space, so it is converted once the text exists.
        const auto local = g.points_dis->contentToLocal({text->x, text->y});
        text->x = local.x, text->y = local.y;
    }
    text->setColor(color.r, color.g, color.b);
    // ignoresCannon reads this mark along with the wiring's and the record's.
    static_cast<engine::DisplayObject&>(*text).data<PointsTextMark>().ignoreCannon = true;
    callIf(seams_->level.addDynamicSpawn, text);
    const Later later(seams_);
    engine::ObjRef<> ref = text;
    engine::timer::performWithDelay(1, [ref, later](engine::TimerEvent&) {
        if (!later.get() || !ref) return;
        launch(ref);
        // No toY is passed: the body now moves the text, and the fade must change only its alpha.
        fadeAndDelete(ref, 1000);
    });
}

void ScoreBoard::comboText(int runLength) {
    auto& g = globals();
    const std::string label = (g.STR_.size() >= 28 ? g.STR_[27] : std::string{}) + " * " + std::to_string(runLength);
    auto text = regionText(label, 240, 160, 140, 20);
    if (!text) return;
    // An empty text (no font loaded) has no bounds to shift by.
    const auto box = text->contentBounds();
    // Moves the text left by half its drawn width and up by its full height: a 60 by 16 text
    // shifts by 30 and 16.
    const double w = box.xMax - box.xMin, h = box.yMax - box.yMin;
    if (std::isfinite(w) && std::isfinite(h)) {
        text->x -= w / 2;
        text->y -= h;
    }
    text->setColor(255, 255, 0);
    callIf(seams_->playSound, PlaySoundOptions{.soundName = "match", .object = engine::ObjRef<>(text), .volume = 1});
    callIf(seams_->level.addDynamicSpawn, text);
    fadeAndDelete(text, 1600, 40);
}

void ScoreBoard::raiseInterAct(double ms) {
    interAct_ = true;
    // The latest call decides when the flag falls. With 3000 ms raised at 0 and again at 2000, it
    // falls at 5000; without the cancel the first timer would clear it at 3000.
    if (IATimer_) IATimer_->cancel();
    const Later later(seams_);
    IATimer_ = tnt()->newTimer(ms, [this, later](TimerEvent&) {
        if (later.get()) resetInterAct();
    }, 1, "IATimer");
}

void ScoreBoard::resetInterAct() {
    interAct_ = false;
    // A reset ahead of the timer must also stop it, or it would cut short a later raise.
    if (IATimer_) IATimer_->cancel();
    IATimer_.reset();
}

} // namespace game::interactions
