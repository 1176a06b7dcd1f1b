/*
 * Shows queued alerts one at a time as a modal built from display objects. showAlert() appends to
 * the queue, and keepOnTop() builds the front alert's modal and raises it, both at once and in
 * each Deferred phase. A button tap, answerAlert() or dismissAlert() ends in close(), which
 * removes the modal, calls the listener and brings up the next alert. Serial numbers tie a modal
 * and its buttons to their queue entry.
 */
#include "engine/native/Alert.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"

namespace engine::native {
namespace {

constexpr double kPanelWidth = 300, kPad = 12, kGap = 8, kButtonHeight = 30, kButtonGap = 8;
constexpr double kTitleSize = 16, kMessageSize = 13, kButtonSize = 14;

double textWidth(const std::string& text, const char* font, double size) {
    return Text(text, font, size).width();
}

// Greedy word wrap at spaces; explicit line feeds are kept. A word wider than
// the line stands alone.
std::vector<std::string> wrap(const std::string& text, double maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets empty text give one empty line, and a trailing line feed give an empty last one.
    // The inner loop does the same for an empty paragraph.
    while (start <= text.size()) {
        const std::size_t nl = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, nl - start);
        std::string line;
        std::size_t w = 0;
        while (w <= paragraph.size()) {
            // Without the min, a failed find would return npos, and sp + 1 would wrap round to 0
            // and never end the loop.
            const std::size_t sp = std::min(paragraph.find(' ', w), paragraph.size());
            const std::string word = paragraph.substr(w, sp - w);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // An empty line takes its word without measuring, which is how an overlong word gets a
            // line to itself.
            if (!line.empty() && textWidth(candidate, systemFont, kMessageSize) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            w = sp + 1;
        }
        lines.push_back(line);
        start = nl + 1;
    }
    return lines;
}

// The front of queue_ is the alert that is up; the rest wait in the order they were shown.
class AlertQueue {
public:
    explicit AlertQueue(Engine& engine) : engine_(engine) {
        // Last phase before drawing, so whatever the frame put on the stage
        // stays beneath the modal, and the next input phase hits it first.
        hook_ = engine_.addPhaseHook(Phase::Deferred, [this] { keepOnTop(); });
    }
    ~AlertQueue() { engine_.removePhaseHook(hook_); }

    void show(AlertInfo info, AlertListener listener) {
        // At least one button is needed: without it the modal could not be tapped away, and
        // build() would divide by zero for the row width.
        if (info.buttons.empty()) info.buttons = {"OK"};
        queue_.push_back({std::move(info), std::move(listener), nextSerial_++});
        keepOnTop();
    }

    bool answer(int index) {
        if (queue_.empty()) return false;
        const int count = static_cast<int>(queue_.front().info.buttons.size());
        // Buttons count from 1, as in the clicked event; index 0 is what a cancelled alert
        // reports.
        if (index < 1 || index > count) {
            log("Alert has no button " + std::to_string(index));
            return false;
        }
        close({"clicked", index});
        return true;
    }

    bool dismiss() {
        if (queue_.empty()) return false;
        close({"cancelled", 0});
        return true;
    }

    std::vector<AlertInfo> pending() const {
        std::vector<AlertInfo> out;
        for (const Entry& e : queue_) out.push_back(e.info);
        return out;
    }

private:
    struct Entry {
        AlertInfo info;
        AlertListener listener;
        long serial;
    };

    void close(const AlertEvent& event) {
        // The entry leaves the queue before its listener runs, so a listener that calls answer()
        // or show() works on the next alert and not on this one again. The local copy keeps the
        // listener alive during the call.
        Entry done = std::move(queue_.front());
        queue_.pop_front();
        if (auto m = modal_.lock()) m->removeSelf();
        modal_.reset();
        // The callback may show the next alert; the one waiting goes first.
        if (done.listener) done.listener(event);
        keepOnTop();
    }

    // Builds the modal of the alert that is up when it is missing (a screen
    // teardown may have removed it) and raises it above everything else.
    void keepOnTop() {
        if (queue_.empty()) return;
        // The serial tells a new front alert from the one already built. Serials start at 1, so
        // the initial shownSerial_ of 0 matches none.
        if (!modal_.alive() || shownSerial_ != queue_.front().serial) build(queue_.front());
        if (auto m = modal_.lock()) m->toFront();
    }

    void build(const Entry& e);
    ListenerHandle buttonListener(long serial, int index);

    Engine& engine_;
    std::deque<Entry> queue_;
    ObjRef<Group> modal_;
    long shownSerial_ = 0, nextSerial_ = 1;
    int hook_ = 0;
};

ListenerHandle AlertQueue::buttonListener(long serial, int index) {
    return makeListener([this, serial, index](Event& ev) {
        // A tap from a button of an alert that is already closed must not answer the one now in
        // front. It is still consumed.
        if (ev.name == "tap" && !queue_.empty() && queue_.front().serial == serial) answer(index);
        return true;
    });
}

void AlertQueue::build(const Entry& e) {
    if (auto old = modal_.lock()) old->removeSelf();
    const Viewport& vp = engine_.viewport();
    auto modal = display::newGroup();
    modal->name = "nativeAlert";

    // The dim covers the whole screen, so every touch and tap hits the modal;
    // what misses the buttons ends at the dim or at the modal group, before
    // the stage and the runtime see it.
    auto dim = display::newRect(vp.screenOriginX(), vp.screenOriginY(), vp.viewableWidth(), vp.viewableHeight(), modal);
    dim->setFillColor(0, 0, 0, 140);
    const ListenerHandle swallow = makeListener([](Event&) { return true; });
    for (DisplayObject* o : {static_cast<DisplayObject*>(dim.get()), static_cast<DisplayObject*>(modal.get())}) {
        o->addEventListener("touch", swallow);
        o->addEventListener("tap", swallow);
    }

    // Leaves a margin on narrow screens: a viewable width of 320 gives a panel of 296 and an inner
    // width of 272.
    const double panelW = std::min(kPanelWidth, vp.viewableWidth() - 2 * kPad);
    const double innerW = panelW - 2 * kPad;
    const std::vector<std::string> lines = wrap(e.info.message, innerW);
    const double lineH = Text("Ag", systemFont, kMessageSize).height();
    // The title's height includes the gap below it, and both vanish when there is no title.
    const double titleH = e.info.title.empty() ? 0 : Text(e.info.title, systemFontBold, kTitleSize).height() + kGap;

    const int n = static_cast<int>(e.info.buttons.size());
    // In a full panel the inner width is 276, so two buttons get (276 - 8) / 2 = 134 each.
    const double rowW = (innerW - kButtonGap * (n - 1)) / n;
    // One label too wide for its share, with 8 points of room on either side, stacks all the
    // buttons.
    const bool inRow = std::all_of(e.info.buttons.begin(), e.info.buttons.end(), [&](const std::string& b) {
        return textWidth(b, systemFont, kButtonSize) + 2 * kGap <= rowW;
    });
    // Three stacked buttons take 3 * 30 + 2 * 8 = 106. This must match the positions worked out in
    // the button loop, or the panel would not enclose them.
    const double buttonsH = inRow ? kButtonHeight : n * kButtonHeight + (n - 1) * kButtonGap;
    const double panelH = 2 * kPad + titleH + static_cast<double>(lines.size()) * lineH + kGap + buttonsH;

    const double cx = kContentWidth / 2, top = kContentHeight / 2 - panelH / 2;
    auto panel = display::newRoundedRect(cx - panelW / 2, top, panelW, panelH, 10, modal);
    panel->setFillColor(36, 36, 44, 245);

    double y = top + kPad;
    if (!e.info.title.empty()) {
        auto t = display::newText(e.info.title, 0, y, systemFontBold, kTitleSize, modal);
        // x is the text's middle, so each line is centred whatever its width.
        t->x = cx;
        y += titleH;
    }
    for (const std::string& line : lines) {
        auto t = display::newText(line, 0, y, systemFont, kMessageSize, modal);
        t->x = cx;
        y += lineH;
    }
    y += kGap;
    for (int k = 0; k < n; ++k) {
        const double w = inRow ? rowW : innerW;
        // With two buttons in a full panel, the second starts at cx - 138 + 142, 4 points right of
        // the centre.
        const double left = inRow ? cx - innerW / 2 + k * (rowW + kButtonGap) : cx - innerW / 2;
        const double bt = inRow ? y : y + k * (kButtonHeight + kButtonGap);
        auto button = display::newRoundedRect(left, bt, w, kButtonHeight, 6, modal);
        button->setFillColor(70, 110, 200);
        button->name = "alertButton" + std::to_string(k + 1);
        auto label = display::newText(e.info.buttons[static_cast<std::size_t>(k)], 0, 0, systemFont, kButtonSize, modal);
        label->x = left + w / 2;
        label->y = bt + kButtonHeight / 2;
        // The label lies over the button, so both answer a tap.
        const ListenerHandle press = buttonListener(e.serial, k + 1);
        button->addEventListener("tap", press);
        label->addEventListener("tap", press);
    }
    modal_ = modal;
    // Recorded with the modal so that keepOnTop() does not rebuild it every frame.
    shownSerial_ = e.serial;
}

AlertQueue& alerts() { return Engine::current().service<AlertQueue>(); }

} // namespace

void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
               AlertListener onComplete) {
    alerts().show({title, message, buttons}, std::move(onComplete));
}

bool answerAlert(int index) { return alerts().answer(index); }
bool dismissAlert() { return alerts().dismiss(); }
std::vector<AlertInfo> pendingAlerts() { return alerts().pending(); }

} // namespace engine::native
