/*
 * Draws the credits and keeps their column moving until the player leaves. createUI clears
 * whatever an earlier call left, builds the panel, the back button and the column, and last adds
 * the per-frame listener that runs steer. There the direction is picked from the column's position
 * and passed to its kinematic body as a velocity, so physics does the moving. onTap leaves in one
 * of two ways, chosen by the id createUI gave the button, and both end in removeScreen.
 */
#include "frontend/l_credits.h"

#include "assets/CollisionFilter.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/files/Files.h"
#include "engine/physics/Body.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "frontend/ScreenChrome.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/cleangroup.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_gameMain.h"

namespace game {
namespace {

namespace d = engine::display;

// The headings of the nine blocks, by string-table line.
constexpr int kHeadings[] = {45, 46, 47, 49, 50, 48, 55, 54, 52};
constexpr double kFirstHeading = 160, kHeadingGap = 20, kHeadingH = 15, kNameH = 11, kLastLineGap = 80;
constexpr std::size_t kLastBlock = 8, kSpaceAfterName = 17;
constexpr double kFadeMs = 20;

void addLine(const ObjRef<Group>& column, const std::string& text, double top, double height, bool heading) {
    BitmapTextOptions o;
    o.fontName = "FONT1";
    o.text = text;
    o.x = kPanelLeft;
    o.y = top;
    o.charSpacing = 1;
    o.rWidth = kPanelWidth;
    o.rHeight = height;
    o.rFlowX = "center";
    o.rFlowY = "center";
    o.parent = column;
    auto t = require<dmBitmapFont>()->newText(o);
    if (t && heading) t->setColor(255, 155, 47);
}

std::string heading(int line) {
    const auto& texts = globals().STR_;
    return texts.size() >= static_cast<std::size_t>(line) ? texts[line - 1] : std::string();
}

} // namespace

void l_credits::createUI(bool inGame) {
    Globals& g = globals();
    // Sticky: once a call has passed true, a later createUI(false) still gives the button the id
    // backMenu.
    if (inGame) inGame_ = true;
    removeScreen();
    g.credits_dis = d::newGroup();
    g.credits_dis->name = "credits_dis";
    addDarkPanel(g.credits_dis);
    auto back = addBackButton(g.credits_dis, inGame_ ? "backMenu" : "back", 54,
                              engine::makeListener([](engine::Event& e) {
                                  require<l_credits>()->onTap(e);
                                  return true;
                              }));
    g.credits_dis->data<CreditsFields>().backbutton = back;
    buildColumn();
    dir_ = "up";
    // Held weakly, so a frame event that comes after the module's release does nothing.
    std::weak_ptr<l_credits> weak = selfAs<l_credits>();
    frame_ = engine::makeListener([weak](engine::Event&) {
        if (auto self = weak.lock()) self->steer();
        return false;
    });
    engine::Engine::current().runtime().addEventListener("enterFrame", frame_);
}

void l_credits::buildColumn() {
    Globals& g = globals();
    column_ = d::newGroup(g.credits_dis);
    column_->name = "creditsScroll";
    if (auto sheet = require<LG>()->getImageSheet("is_lm_virere", false, true)) {
        auto logo = d::newImageRect(sheet->obj, sheet->frame("logoFull"), 110, 110 * 537.0 / 403, column_);
        logo->x = 240;
        logo->y = 80;
    }
    const auto file = engine::files::pathFor(kCreditsFile, engine::files::Dir::Resource);
    const auto text = file ? engine::files::readAll(*file) : std::nullopt;
    // Without the file the text is empty, and the headings are still drawn, with no names for
    // blocks that were not read.
    if (!text) engine::log("No credits file");
    const auto blocks = readCredits(text ? *text : std::string());
    // The gap comes off here because the loop adds it before each heading. The first heading lands
    // at 160 and its names at 175 and 186; after two names y is 197, so the next heading stands at
    // 217.
    double y = kFirstHeading - kHeadingGap, lastLine = 0;
    for (std::size_t b = 0; b < std::size(kHeadings); ++b) {
        y += kHeadingGap;
        addLine(column_, heading(kHeadings[b]), y, kHeadingH, true);
        y += kHeadingH;
        const std::vector<std::string> none;
        const auto& names = b < blocks.size() ? blocks[b] : none;
        for (std::size_t n = 0; n < names.size(); ++n) {
            addLine(column_, names[n], y, kNameH, false);
            if (b == kLastBlock && n + 1 == kSpaceAfterName) lastLine = y + kLastLineGap;
            y += kNameH;
        }
        // This is index 7, the block before the last: a blank line pushes the final heading 11
        // points further down.
        if (b + 1 == kLastBlock) {
            addLine(column_, " ", y, kNameH, false);
            y += kNameH;
        }
    }
    addLine(column_, " ", lastLine, kNameH, false);
    column_->y = 0;
    engine::physics::FixtureDef f;
    f.radius = 10;
    f.density = 0;
    f.friction = 0;
    f.bounce = 0;
    f.filter = assets::filters::noCollision;
    engine::physics::addBody(*column_, engine::physics::BodyType::Kinematic, {f});
}

void l_credits::steer() {
    if (!column_) return;
    // Between the two limits dir_ keeps its value, so the column travels the full 518 points,
    // about 34.5 seconds each way at 15 per second.
    if (column_->y <= kTurnY)
        dir_ = "down";
    else if (column_->y >= 0)
        dir_ = "up";
    engine::physics::bodyOf(*column_).setLinearVelocity(0, dir_ == "up" ? -kSpeed : kSpeed);
}

void l_credits::removeScreen() {
    Globals& g = globals();
    // The listener goes first, and the column is cleaned before credits_dis, its parent.
    if (frame_) engine::Engine::current().runtime().removeEventListener("enterFrame", frame_);
    frame_ = {};
    if (column_) cleanGroup(column_);
    column_.reset();
    if (g.credits_dis) cleanGroup(g.credits_dis);
    g.credits_dis.reset();
}

void l_credits::onTap(engine::Event& event) {
    Globals& g = globals();
    const std::string id = tapId(event);
    if (id == "back" && !inGame_ && !fading_ && g.credits_dis) {
        // Ignores further back taps until the fade ends, which is when the screen is removed.
        fading_ = true;
        engine::TransitionParams fade;
        fade.alpha = 0;
        fade.time = kFadeMs;
        fade.onComplete = [weak = std::weak_ptr<l_credits>(selfAs<l_credits>())](engine::DisplayObject&) {
            auto self = weak.lock();
            if (!self) return;
            self->fading_ = false;
            globals().BackButton = "main";
            globals().BackTween = false;
            self->removeScreen();
        };
        engine::transition::to(g.credits_dis, fade);
        fadeInMenu(kFadeMs);
    } else if (id == "backMenu") {
        removeScreen();
        g.BackTween = false;
        require<l_gameMain>()->CoreScreens("GameToLevel");
    }
}

void l_credits::onUnload() {
    if (frame_) engine::Engine::current().runtime().removeEventListener("enterFrame", frame_);
    frame_ = {};
}

} // namespace game
