/*
 * Builds the score text, the escape counter and the five gem slots, and keeps their numbers in
 * step with play. The numbers and most display objects live in ScoreBoardFields on the HUD group,
 * while the score text is also held in scoreText_. createScoreBoard has to run with a HUD present
 * before updates can show; without the HUD or the needed objects, the updating methods return or
 * skip that part. An escape is handled in two timed steps that recheck their Later token before
 * touching anything.
 */
#include "interactions/ScoreBoard.h"

#include <cmath>

#include "assets/CollisionFilter.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/timer/Timer.h"
#include "leveldata/BuilderSupport.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/ScreenServices.h"
#include "shell/dmBitmapFont.h"

namespace game::interactions {

namespace {

using engine::ObjRef;

ObjRef<BitmapText> fontText(const std::string& text, double x, double y, double w, double h, engine::Parent parent,
                            const std::string& flowX = "center") {
    return require<dmBitmapFont>()->newText({.fontName = "FONT1", .text = text, .x = x, .y = y, .charSpacing = 1,
                                             .rWidth = w, .rHeight = h, .rFlowX = flowX, .rFlowY = "center",
                                             .parent = parent});
}

// A sheet frame scaled to w × h centred at (x, y); skipped with one log line when missing.
ObjRef<> frameImage(const std::string& sheet, const std::string& frame, double w, double h, double x, double y,
                    engine::Parent parent) {
    std::string why;
    auto art = leveldata::findFrame(sheet, frame, why);
    if (!art) {
        engine::log("score board: " + frame + ": " + why);
        return {};
    }
    auto image = engine::display::newImageRect(art->sheet->obj, art->frame, w, h, parent);
    image->x = x;
    image->y = y;
    return image;
}

ObjRef<> blackBox(double left, double top, double size, engine::Parent parent) {
    auto box = engine::display::newRoundedRect(left, top, size, size, 4, parent);
    box->setFillColor(0, 0, 0, 180);
    return box;
}

double originX() { return engine::Engine::current().viewport().screenOriginX(); }
double originY() { return engine::Engine::current().viewport().screenOriginY(); }

} // namespace

// With the right bar at 470, an x of 480 becomes 450. Because the tests form one chain, y is then
// left alone even if it lies beyond the bottom bar.
engine::Point keepOffEdges(engine::Point p, const EdgeBars& bars) {
    if (bars.right && p.x > *bars.right) p.x = *bars.right - 20;
    else if (bars.left && p.x < *bars.left) p.x = *bars.left + 20;
    else if (bars.bottom && p.y > *bars.bottom) p.y = *bars.bottom - 20;
    else if (bars.top && p.y < *bars.top) p.y = *bars.top + 20;
    return p;
}

EdgeBars hudEdgeBars() {
    EdgeBars bars;
    const auto* hud = fieldsOf<LevelHudFields>(globals().gameUI_dis);
    if (!hud) return bars;
    // BORDER is read in the order top, bottom, left, right; a missing HUD or bar leaves its line
    // unset, and keepOffEdges ignores it.
    auto at = [&](int i) -> const engine::DisplayObject* { return hud->BORDER[i].get(); };
    if (auto* b = at(0)) bars.top = b->localToContent({b->x, b->y}).y;
    if (auto* b = at(1)) bars.bottom = b->localToContent({b->x, b->y}).y;
    if (auto* b = at(2)) bars.left = b->localToContent({b->x, b->y}).x;
    if (auto* b = at(3)) bars.right = b->localToContent({b->x, b->y}).x;
    return bars;
}

// Null when there is no HUD, so callers must test the result.
ScoreBoardFields* ScoreBoard::fields() {
    auto& hud = globals().gameUI_dis;
    return hud ? &hud->data<ScoreBoardFields>() : nullptr;
}

void ScoreBoard::createScoreBoard() {
    auto* f = fields();
    if (!f) {
        engine::log("score board: no HUD to build it on");
        return;
    }
    const double ox = originX(), oy = originY();
    f->score = 0;
    scoreText_ = fontText("0", 160, oy + 4, 160, 20, globals().coreGame_dis);
    f->score_board = scoreText_;
    if (scoreText_) {
        // The starting position and scale are recorded right after creation, before anything can
        // move or scale the text.
        f->orgX = scoreText_->x, f->orgY = scoreText_->y;
        f->orgXS = scoreText_->xScale, f->orgYS = scoreText_->yScale;
    }
    buildEscapeCounter(*f, ox, oy);
    buildGemBox(*f, ox, oy);
}

void ScoreBoard::buildEscapeCounter(ScoreBoardFields& f, double ox, double oy) {
    auto counter = engine::display::newGroup(&engine::Engine::current().stage());
    blackBox(ox + 4, oy + 2, 26, counter);
    // The centre of the 26-wide box: 4 + 13 puts it 17 in from the screen origin.
    const double cx = ox + 4 + 13, cy = oy + 2 + 13;
    frameImage("is_lm_spirits", "gen_spirit", 25, 21, cx, cy, counter);
    auto number = fontText("0", cx + 5 - 4, cy + 4 - 4, 8, 8, counter, "right");
    if (number) number->setColor(255, 0, 0);
    // The counter reuses the gem slot's fields, and addEscape finds its number there.
    counter->data<GemSlotFields>().number = number;
    // Stays hidden until the first escape.
    counter->isVisible = false;
    f.SEXCAPE = counter;
}

void ScoreBoard::buildGemBox(ScoreBoardFields& f, double ox, double oy) {
    static const std::array<const char*, 5> icons = {"gem_blue_sml", "gem_green_sml", "gem_orage_sml",
                                                     "gem_purp_sml", "gem_red_sml"};
    f.currentNum = 0;
    f.TimeFreezeValue.reset();
    for (int i = 1; i <= 5; ++i) {
        auto slot = engine::display::newGroup(&engine::Engine::current().stage());
        // Slots run from right to left: with ox at 0, slot 1 sits at 450 and slot 5 at 346. The
        // step of 26 leaves 2 between boxes 24 wide.
        slot->x = 476 - ox - 26 * i;
        slot->y = oy + 2;
        blackBox(0, 0, 24, slot);
        auto& sf = slot->data<GemSlotFields>();
        // Each slot holds its own hidden copy of the five icons, at fixed indexes. A frame that
        // can't be found leaves its index empty, so the others keep their places.
        for (std::size_t k = 0; k < icons.size(); ++k)
            if (auto image = frameImage("is_lm_level_ui", icons[k], 20, 20, 8, 12, slot)) {
                image->isVisible = false;
                sf.icons[k] = image;
            }
        sf.myIndex = i;
        sf.number = fontText("0", 14 - 4.5, 12 - 4.5, 9, 9, slot, "right");
        if (sf.number) sf.number->isVisible = false;
        slot->isVisible = false;
        // myIndex counts from 1, the array from 0.
        f.GEMBOX[i - 1] = slot;
    }
}

void ScoreBoard::resetScoreBoard() {
    // With no score text, nothing is reset, the HUD fields included.
    if (!scoreText_) return;
    if (auto* text = dynamic_cast<BitmapText*>(scoreText_.get())) text->setText("0");
    auto* f = fields();
    if (!f) return;
    f->score = 0;
    // Gems of a failed attempt grant no time freeze; the slots keep their colours.
    f->TimeFreezeValue = 0;
    for (auto& slot : f->GEMBOX)
        if (slot) slot->data<GemSlotFields>().myValue.reset();
}

// Negative points are allowed and lower the score; spiritEscaped relies on this. Missing or
// non-finite points are ignored, as a single NaN would stick in the running total.
void ScoreBoard::updateScoreBoard(std::optional<double> points) {
    auto* f = fields();
    if (!points || !std::isfinite(*points) || !f) return;
    f->score += *points;
    // The reference is typed as a Group, so the cast is needed to reach setText; it yields null
    // for an empty reference.
    if (auto* text = dynamic_cast<BitmapText*>(scoreText_.get())) text->setText(f->score);
}

void ScoreBoard::addEscape() {
    auto* f = fields();
    if (!f || !f->SEXCAPE) return;
    f->SEXCAPE->isVisible = true;
    auto& counter = f->SEXCAPE->data<GemSlotFields>();
    // An unset count is taken as 0, so the first escape shows 1.
    counter.count = counter.count.value_or(0) + 1;
    if (auto* text = dynamic_cast<BitmapText*>(counter.number.get())) text->setText(*counter.count);
}

void ScoreBoard::spiritEscaped(double collectedValue) {
    const Later later(seams_);
    // The value is captured by copy, so it stays valid even if the spirit is destroyed before the
    // timer fires.
    engine::timer::performWithDelay(150, [this, later, collectedValue](engine::TimerEvent&) {
        if (!later.get()) return;
        // A score of 300 with 120 collected drops to 180.
        updateScoreBoard(-collectedValue);
        auto& g = globals();
        if (auto* f = fieldsOf<LevelDisplayFields>(g.level_display)) f->spiritCount -= 1;
        g.lvlGhostExcaped = true;
        // The token is tested again inside, since the attempt can also end during these 50 ms.
        engine::timer::performWithDelay(50, [this, later](engine::TimerEvent&) {
            auto s = later.get();
            if (!s) return;
            addEscape();
            callIf(s->playSound, PlaySoundOptions{.soundName = "spiritExcape", .volume = 0.5});
        });
    });
}

void ScoreBoard::deletTxt(const engine::ObjRef<>& text) {
    if (!text) return;
    // The body is taken off first, while the object it belongs to still exists.
    engine::physics::removeBody(*text);
    text->removeSelf();
}

} // namespace game::interactions
