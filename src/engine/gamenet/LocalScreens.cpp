// The local provider's screens: the achievement and leaderboard lists, the
// friend request and the completion banner, in system-font text.
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/display/Display.h"
#include "engine/display/Text.h"
#include "engine/gamenet/LocalGameNetwork.h"
#include "engine/input/Input.h"
#include "engine/timer/Timer.h"

namespace engine::gamenet {
namespace {

// Eight rows of 22 starting 40 below the panel's top end at 216, clear of the close button, which
// starts at 276 - 26 - 10 = 240.
constexpr double kPanelW = 400, kPanelH = 276, kRowH = 22, kTextSize = 12, kTitleSize = 16;
constexpr double kCloseW = 90, kCloseH = 26, kBannerW = 260, kBannerH = 30;
constexpr int kRowsPerColumn = 8;

void swallowTouches(DisplayObject& o) {
    const ListenerHandle swallow = makeListener([](Event&) { return true; });
    o.addEventListener("touch", swallow);
    o.addEventListener("tap", swallow);
}

// The width is not known before the text exists, so it is made at 0 and then moved to cx; top
// stays as given.
ObjRef<Text> centredText(const std::string& s, double cx, double top, double size, const ObjRef<Group>& parent) {
    auto t = display::newText(s, 0, top, native::systemFont, size, parent);
    t->x = cx;
    return t;
}

} // namespace

std::vector<std::string> LocalGameNetwork::screenLines(const std::string& screen, const std::string& message) const {
    std::vector<std::string> lines;
    if (screen == "achievements") {
        // Rounded down so that 99.9 shows as 99% and 100% appears only for a finished achievement.
        // One never reported shows 0%.
        for (const CatalogueEntry& e : catalogue_.achievements)
            lines.push_back(e.title + "  " + numToText(std::floor(percent(e.identifier).value_or(0))) + "%");
    } else if (screen == "leaderboards") {
        for (const CatalogueEntry& e : catalogue_.leaderboards) {
            // A board without a score shows a dash, so it is not mistaken for a best of 0.
            const auto b = best(e.identifier);
            lines.push_back(e.title + "  " + (b ? numToText(*b) : std::string("-")));
        }
    } else {
        // Any other screen name ends up here, matching the title that show() picks.
        lines.push_back(message.empty() ? std::string("Invite a friend to play") : message);
    }
    return lines;
}

void LocalGameNetwork::show(const std::string& screen, const std::string& message) {
    whenReady([this, screen, message] {
        // An earlier screen goes first; otherwise screen_ would be overwritten and nothing would
        // be left to close the old group.
        closeScreen();
        const Viewport& vp = engine_.viewport();
        auto group = display::newGroup();
        group->name = "gameNetworkScreen";
        // The dim covers the whole screen, so every touch and tap ends here
        // while the screen is up, as with an alert.
        auto dim = display::newRect(vp.screenOriginX(), vp.screenOriginY(), vp.viewableWidth(), vp.viewableHeight(),
                                    group);
        dim->setFillColor(0, 0, 0, 160);
        swallowTouches(*dim);
        swallowTouches(*group);
        const double cx = kContentWidth / 2, top = kContentHeight / 2 - kPanelH / 2;
        auto panel = display::newRoundedRect(cx - kPanelW / 2, top, kPanelW, kPanelH, 10, group);
        panel->setFillColor(30, 30, 40, 245);
        const char* title = screen == "achievements"   ? "Achievements"
                            : screen == "leaderboards" ? "Leaderboards"
                                                       : "Friend request";
        centredText(title, cx, top + 10, kTitleSize, group);
        const std::vector<std::string> lines = screenLines(screen, message);
        const bool twoColumns = lines.size() > kRowsPerColumn;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // Integer division picks the column and the remainder picks the row: of ten lines, the
            // ninth (k = 8) opens column 1 at row 0. The column centres lie 100 left and 100 right
            // of cx, so the panel has room for sixteen lines. Up to eight lines stay in one
            // centred column.
            const double column = twoColumns ? static_cast<double>(k / kRowsPerColumn) : 0.5;
            const double x = twoColumns ? cx - kPanelW / 4 + column * kPanelW / 2 : cx;
            centredText(lines[k], x, top + 40 + static_cast<double>(k % kRowsPerColumn) * kRowH, kTextSize, group);
        }
        auto close = display::newRoundedRect(cx - kCloseW / 2, top + kPanelH - kCloseH - 10, kCloseW, kCloseH, 6, group);
        close->setFillColor(70, 110, 200);
        close->name = "gameNetworkClose";
        const ListenerHandle onClose = makeListener([this](Event&) {
            closeScreen();
            return true;
        });
        auto label = centredText("Close", cx, 0, kTextSize + 2, group);
        // Made at top 0 and then given the button's y, so the caption lines up with it whatever
        // the text's height.
        label->y = close->y;
        // The label lies over the button, so both answer a tap.
        close->addEventListener("tap", onClose);
        label->addEventListener("tap", onClose);
        screen_ = group;
        // As on a phone, the back key closes the service's screen and reaches nothing else.
        engine_.service<Input>().keyGuard = [this](const Event& e) {
            // The guard stays installed after the screen has closed, so it sorts the cases itself.
            // Back pressed with a screen up closes it and sets backHeld_; by the release
            // screenUp() is already false, so that flag alone lets the matching "up" be taken,
            // once. Other keys, and back with no screen up, pass through.
            if (e.keyName != "back") return false;
            if (e.phase == "down" && screenUp()) {
                closeScreen();
                backHeld_ = true;
                return true;
            }
            // The key's release belongs to the press that closed the screen.
            const bool taken = backHeld_ && e.phase == "up";
            if (taken) backHeld_ = false;
            return taken;
        };
    });
}

// Harmless when no screen is up. The reset makes screenUp() false from here on.
void LocalGameNetwork::closeScreen() {
    if (auto s = screen_.lock()) s->removeSelf();
    screen_.reset();
}

void LocalGameNetwork::showBanner(const std::string& title) {
    if (auto old = banner_.lock()) old->removeSelf();
    const Viewport& vp = engine_.viewport();
    auto group = display::newGroup();
    group->name = "gameNetworkBanner";
    const double cx = kContentWidth / 2, top = vp.screenOriginY() + 6;
    auto box = display::newRoundedRect(cx - kBannerW / 2, top, kBannerW, kBannerH, 8, group);
    box->setFillColor(30, 30, 40, 230);
    auto text = centredText("Achievement: " + title, cx, 0, kTextSize, group);
    text->y = box->y;
    banner_ = group;
    // The timer holds its own reference to this group instead of reading banner_. If a second
    // banner replaces the first after 1500 ms, the first timer fires at 2000, finds its group gone
    // and leaves the second up until 3500.
    timer::performWithDelay(kBannerMs, [banner = ObjRef<Group>(group)](TimerEvent&) {
        if (auto b = banner.lock()) b->removeSelf();
    });
}

// Runs each frame from the hook set in the constructor, so objects the game adds later do not stay
// above these. The order matters: the screen is raised last and so covers the banner.
void LocalGameNetwork::keepOnTop() {
    if (auto b = banner_.lock()) b->toFront();
    if (auto s = screen_.lock()) s->toFront();
}

} // namespace engine::gamenet
