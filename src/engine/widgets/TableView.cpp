#include "engine/widgets/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/display/Display.h"

namespace engine::widget {

namespace {
const Color kRowColor{255, 255, 255, 255};
const Color kLineColor{200, 200, 200, 255};
} // namespace

ObjRef<TableView> newTableView(const TableViewOptions& options, Parent parent) {
    auto view = display::adopt(std::make_shared<TableView>(), parent);
    view->build(options);
    return view;
}

void TableView::build(const TableViewOptions& options) {
    options_ = options;
    x = options.left;
    y = options.top;
    Mask clip;
    clip.file = options.maskFile;
    clip.width = options.width;
    clip.height = options.height;
    clip.maskX = options.width / 2;
    clip.maskY = options.height / 2;
    setMask(clip);

    content_ = display::newGroup(this);
    // One invisible sheet over the rows takes every touch of the view, so rows
    // scrolled out of the box never answer and a drag keeps its rows.
    auto catcher = display::newRect(0, 0, options.width, options.height, this);
    catcher->isVisible = false;
    catcher->isHitTestable = true;
    const ObjRef<TableView> self(this);
    catcher->addEventListener("touch", makeListener([self](Event& e) {
                                  TableView* view = self.get();
                                  return view && view->onTouch(e);
                              }));
    catcher_ = catcher;
}

long TableView::insertRow(const RowOptions& options) {
    Row r;
    r.top = contentHeight_;
    r.height = options.height;
    r.group = display::newGroup(content_);
    r.group->y = r.top;
    auto bg = display::newRect(0, 0, options_.width, options.height, r.group);
    bg->setFillColor(kRowColor);
    auto line = display::newRect(0, options.height - 1, options_.width, 1, r.group);
    line->setFillColor(kLineColor);
    rows_.push_back(r);
    contentHeight_ += options.height;
    updateRows();
    return rowCount();
}

Group* TableView::row(long index) const {
    if (index < 1 || index > rowCount()) return nullptr;
    return rows_[static_cast<std::size_t>(index - 1)].group.get();
}

bool TableView::rowRendered(long index) const {
    return index >= 1 && index <= rowCount() && rows_[static_cast<std::size_t>(index - 1)].rendered;
}

double TableView::maxScroll() const { return std::max(0.0, contentHeight_ - options_.height); }

void TableView::scrollTo(double yPos) {
    scroll_ = std::clamp(yPos, 0.0, maxScroll());
    updateRows();
}

// Shows only the rows that reach into the box and draws those not drawn yet.
// The render callback may add rows, so the list is walked by index.
void TableView::updateRows() {
    if (!content_) return;
    content_->y = -scroll_;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& r = rows_[i];
        const bool inView = r.top < scroll_ + options_.height && r.top + r.height > scroll_;
        if (Group* g = r.group.get()) g->isVisible = inView;
        if (!inView || r.rendered || !r.group) continue;
        r.rendered = true;
        if (options_.onRowRender) {
            RowRenderEvent ev{static_cast<long>(i + 1), r.group.get(), options_.width, r.height};
            options_.onRowRender(ev);
        }
    }
}

long TableView::rowAt(double localY) const {
    const double yInRows = localY + scroll_;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (yInRows >= rows_[i].top && yInRows < rows_[i].top + rows_[i].height) return static_cast<long>(i + 1);
    }
    return 0;
}

// True when the touch is used up: by the callback's answer, or by the view
// itself when no row or no callback takes it.
bool TableView::sendRowEvent(const char* phase, long index) {
    if (index == 0 || !options_.onRowTouch) return true;
    RowTouchEvent ev{phase, index, row(index), this};
    return options_.onRowTouch(ev);
}

// Decides an undecided touch once it has gone far enough: sideways first is a
// swipe (its event is returned), up or down a scroll, which then follows it.
const char* TableView::followTouch(double dx, double dy) {
    if (!touch_.dragging && !touch_.swiped) {
        if (std::abs(dx) >= kSwipeDistance && std::abs(dx) > std::abs(dy)) {
            touch_.swiped = true;
            return dx < 0 ? "swipeLeft" : "swipeRight";
        }
        touch_.dragging = std::abs(dy) >= kDragStart;
    }
    if (touch_.dragging) scrollTo(touch_.startScroll - dy);
    return nullptr;
}

bool TableView::onTouch(Event& e) {
    auto keep = shared_from_this();  // a row handler may destroy the view
    if (e.phase == "began") {
        touch_ = {e.x, e.y, scroll_, rowAt(contentToLocal({e.x, e.y}).y), false, false};
        // The rest of the touch comes here even off the view, so a drag keeps scrolling.
        Engine::current().stage().setFocus(catcher_, e.id);
        return sendRowEvent("press", touch_.index);
    }
    if (e.phase != "moved" && e.phase != "ended") return true;
    // The lift point counts too: a quick flick may arrive as its end alone.
    if (const char* swipe = followTouch(e.x - touch_.startX, e.y - touch_.startY))
        return sendRowEvent(swipe, touch_.index);
    if (e.phase == "ended" && !touch_.dragging && !touch_.swiped) return sendRowEvent("release", touch_.index);
    return true;
}

} // namespace engine::widget
