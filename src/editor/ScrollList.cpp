#include "editor/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "editor/ChromeFields.h"
#include "editor/unloadStage.h"
#include "engine/Engine.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "engine/timer/Timer.h"
#include "shell/Game.h"
#include "shell/main.h"

namespace game::editor {
namespace {

namespace d = engine::display;

constexpr double kContentW = 480, kContentH = 320;
constexpr double kPanelW = 130, kPanelH = 190;
constexpr double kRowW = 180 * 0.6, kRowH = 30 * 0.6;
constexpr double kFlashMs = 100;

engine::ObjRef<engine::Text> label(const std::string& text, double x, double y, double size, double r, double g,
                                   double b, const std::string& align, engine::Group& parent) {
    return newRetinaText({.text = text, .x = x, .y = y, .size = size, .r = r, .g = g, .b = b, .align = align,
                          .parent = &parent});
}

// Every item of row n carries the row's number and limit.
void mark(engine::DisplayObject& item, int n, bool on) {
    ListItem& f = item.data<ListItem>();
    f.number = n;
    f.limit = 10.0 * n;
    f.mode = 0;
    f.on = on;
}

} // namespace

void ScrollList::start(engine::ListenerHandle tap, engine::ListenerHandle touch, engine::ListenerHandle close) {
    tap_ = std::move(tap);
    touch_ = std::move(touch);
    close_ = std::move(close);
    // The sheet cache does not outlive a teardown: asked again for each list.
    sheet_ = require<LG>()->getImageSheet("is_editorSprites");
    root_ = d::newGroup();
    root_->name = kind_ == ListKind::Buttons ? "scrol_dis" : "object_dis";
    base_ = {};
    rows_ = {};
    list_.clear();
    items_.clear();
    drag_ = Drag{};
    count_ = 0;
}

engine::ObjRef<engine::Group> ScrollList::build(const std::string& title, std::vector<ListRow> rows, double anchorX,
                                                double anchorY) {
    if (!root_) return {};
    list_ = std::move(rows);
    base_ = d::newGroup(root_);
    base_->name = "baseSlider";
    const bool buttons = kind_ == ListKind::Buttons;
    // The palette's rows stand at the anchor, its nine-row window ending at
    // the bound; its transparent background covers that window.
    const double left = buttons ? kContentW / 2 - 75 : anchorX - kPanelW / 2;
    const double top = buttons ? kContentH / 2 - 90 : anchorY - 10;
    if (buttons) {
        auto panel = d::newRoundedRect(left, top, kPanelW, kPanelH, 4, base_);
        panel->setFillColor(0, 70, 98);
        panel->setStrokeColor(50, 110, 122);
        panel->strokeWidth = 3;
    } else {
        auto panel = d::newRect(left, top, kPanelW, kPanelH, base_);
        panel->alpha = 0;
    }
    rows_ = d::newGroup(base_);
    rows_->name = "slide_dis";
    addObjEvent(*rows_, "touch", touch_);
    const double x = buttons ? left + kPanelW / 2 : anchorX;
    const double y0 = buttons ? top + kPanelH / 2 - 85 : anchorY;
    const double textX = x - 54;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        ListRow& r = list_[i];
        if (buttons) r.title = title;
        row(static_cast<int>(i) + 1, r, x, y0 + kRowStep * static_cast<double>(i), textX);
    }
    drag_.topButtonY = y0;
    drag_.botButtonY = list_.size() > 1 ? y0 + kRowStep * static_cast<double>(list_.size() - 1) : 0;
    if (buttons) {
        const int front = sheet_ ? sheet_->frame("frountpanel") : 0;
        if (front > 0) {
            auto panel = d::newImageRect(sheet_->obj, front, 260 * 0.5, 366 * 0.52, base_);
            panel->x = 230;
            panel->y = rows_->y + 161;
        }
        const int cross = sheet_ ? sheet_->frame("btn-on-delet") : 0;
        if (cross > 0) {
            auto close = d::newImageRect(sheet_->obj, cross, 16, 16, base_);
            close->x = 295;
            close->y = 60;
            close->id = "close";
            addObjEvent(*close, "tap", close_);
        }
        // On the close button's line above the panel, clear of the first row.
        label(title, 170, 60, 12, 0, 255, 0, "left", *base_);
    } else {
        label(title, x, y0 + kRowStep * kShownRows, 12, 0, 255, 0, "center", *base_);
    }
    return buttons ? root_ : base_;
}

void ScrollList::row(int n, const ListRow& r, double x, double y, double textX) {
    const bool hidden = n > kShownRows;
    std::vector<engine::ObjRef<>> items;
    for (const char* frame : {"btn-base-off", "btn-base-on"}) {
        const bool on = frame[9] == 'o' && frame[10] == 'n';
        const int f = sheet_ ? sheet_->frame(frame) : 0;
        engine::ObjRef<> img;
        if (f > 0) {
            img = d::newImageRect(sheet_->obj, f, kRowW, kRowH, rows_);
        } else {
            auto box = d::newRect(-kRowW / 2, -kRowH / 2, kRowW, kRowH, rows_);
            box->setFillColor(on ? 240 : 58, on ? 160 : 68, on ? 48 : 88);
            img = box;
        }
        // The palette's "on" image stands 8 points left of its "off" image.
        img->x = on && kind_ == ListKind::Palette ? x - 8 : x;
        img->y = y;
        img->id = std::to_string(n - 1);
        img->isVisible = !on && !hidden;
        mark(*img, n, on);
        addObjEvent(*img, "tap", tap_);
        items.push_back(img);
    }
    auto text = label(r.name, textX, y, kind_ == ListKind::Buttons ? 12 : 10, 255, 255, 255, "left", *rows_);
    text->id = "txt";
    mark(*text, n, false);
    text->isVisible = !hidden;
    items.push_back(text);
    items_.push_back(std::move(items));
}

bool ScrollList::exit() {
    if (!shown()) return false;
    for (engine::Group* g : {rows_.get(), base_.get()})
        if (g)
            for (long i = g->numChildren(); i >= 1; --i)
                if (engine::DisplayObject* c = g->child(i)) removeWithListeners(*c);
    // The palette's base group has been moved into the right bar.
    if (base_) removeWithListeners(*base_);
    removeWithListeners(*root_);
    root_ = base_ = rows_ = {};
    items_.clear();
    return true;
}

std::vector<engine::DisplayObject*> ScrollList::rowItems(int n) const {
    std::vector<engine::DisplayObject*> out;
    if (n < 1 || n > static_cast<int>(items_.size())) return out;
    for (const auto& item : items_[static_cast<std::size_t>(n - 1)]) out.push_back(item.get());
    return out;
}

bool ScrollList::tap(engine::Event& event, std::function<void(const ListRow&)> act) {
    engine::DisplayObject* img = event.target.get();
    const ListItem* item = img ? img->findData<ListItem>() : nullptr;
    if (!item || item->number < 1 || item->number > static_cast<int>(list_.size())) return true;
    const std::vector<engine::DisplayObject*> items = rowItems(item->number);
    engine::ObjRef<> tapped = img->ref(), lit = items.size() > 1 && items[1] ? items[1]->ref() : engine::ObjRef<>{};
    img->isVisible = false;
    if (item->mode == 0 && lit) lit->isVisible = true;
    const ListRow r = list_[static_cast<std::size_t>(item->number - 1)];
    engine::timer::performWithDelay(kFlashMs, [tapped, lit, r, act](engine::TimerEvent&) {
        if (!tapped) return;  // the list went meanwhile
        tapped->isVisible = true;
        if (lit) lit->isVisible = false;
        act(r);
    });
    return true;
}

// The rows hold the touch while it lasts, so the release that snaps them
// back arrives even when the finger has left the list.
bool ScrollList::touch(engine::Event& event) {
    if (!rows_) return true;
    auto& stage = engine::Engine::current().stage();
    if (event.phase == "began") {
        stage.setFocus(rows_->ref(), event.id);
        startDragV(event);
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        stage.setFocus({}, event.id);
        release();
    } else {
        dragV(event);
    }
    return true;
}

void ScrollList::startDragV(const engine::Event& event) {
    drag_.isDragging = true;
    drag_.startPosY = event.y;
    drag_.offsetPosY = rows_->y;
}

// At release the list springs back into its bounds: its top at 0, or its
// last row exactly at the bound (a list too short to scroll stays at its top).
void ScrollList::release() {
    drag_.isDragging = false;
    const double y = rows_->y, b = bound();
    if (y >= 0.5) rows_->y = 0;
    else if (drag_.botButtonY + y - b <= 0) rows_->y = std::min(0.0, b - drag_.botButtonY);
    showWindow(std::max(0, static_cast<int>(std::floor(-rows_->y / kRowStep + 0.5))));
}

// Exactly rows k + 1 to k + 9 shown, highlights off: where a release or a
// pull below the top leaves the list.
void ScrollList::showWindow(int k) {
    const int n = static_cast<int>(list_.size());
    count_ = std::clamp(k, 0, std::max(0, n - 1));
    for (int r = 1; r <= n; ++r) setRowShown(r, r > count_ && r <= count_ + kShownRows, true);
}

void ScrollList::dragV(const engine::Event& event) {
    if (!drag_.isDragging) startDragV(event);
    const int n = static_cast<int>(list_.size());
    if (n == 0) return;  // nothing to scroll (and no row pitch)
    const double p = rows_->contentHeight() / n;
    const double y = rows_->y, b = bound();
    if (!(y <= 0 && drag_.botButtonY + y - b >= 0)) return;
    rows_->y = drag_.offsetPosY + event.y - drag_.startPosY;
    // Pulled down from its top the list shows its first rows.
    if (p <= 0 || rows_->y > 0) return showWindow(0);
    scrolledTo(static_cast<int>(std::abs(std::floor(rows_->y / p + 0.5))));
}

// While the list scrolls row by row, rows count + 1 to count + 9 show.
void ScrollList::scrolledTo(int k) {
    const int n = static_cast<int>(list_.size());
    k = std::clamp(k, 0, std::max(0, n - 1));
    if (k > count_) {
        count_ = k;
        setRowShown(k, false, true);
        setRowShown(k + kShownRows, true, false);
    } else if (k < count_) {
        count_ = k;
        setRowShown(k + 1, true, false);
        setRowShown(k + kShownRows + 1, false, false);
    }
}

// Row n's "off" image and text shown or hidden (and its highlight hidden with
// them when asked); a row past either end is left alone.
void ScrollList::setRowShown(int n, bool shown, bool withHighlight) {
    const std::vector<engine::DisplayObject*> items = rowItems(n);
    if (items.size() < 3) return;
    if (items[0]) items[0]->isVisible = shown;
    if (items[2]) items[2]->isVisible = shown;
    if (withHighlight && items[1]) items[1]->isVisible = false;
}

} // namespace game::editor
