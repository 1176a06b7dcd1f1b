#pragma once
// A scrolling list of rows: an ordinary group, so cleanGroup and removeSelf
// destroy it like any other. Rows stack from the top; a vertical drag scrolls
// them inside the view, which clips them to its box. Each row is drawn by the
// onRowRender callback the first time it comes into view. A touch on a row
// reports "press" at once, then "release" when it ends without having scrolled,
// or "swipeLeft"/"swipeRight" when it moves sideways first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"

namespace engine::widget {

class TableView;

struct RowRenderEvent {
    long index = 0;            // 1-based
    Group* row = nullptr;      // draw into this; (0, 0) is the row's top-left
    double width = 0, height = 0;
};

struct RowTouchEvent {
    std::string phase;         // "press", "release", "swipeLeft", "swipeRight"
    long index = 0;            // 1-based
    Group* row = nullptr;
    TableView* view = nullptr;
};

struct TableViewOptions {
    double left = 0, top = 0, width = 0, height = 0;
    std::string maskFile;  // kept for reference; clipping is to the view's box
    std::function<void(RowRenderEvent&)> onRowRender;
    // True consumes the touch; the callback may destroy the view.
    std::function<bool(RowTouchEvent&)> onRowTouch;
};

struct RowOptions {
    double height = 40;
};

class TableView : public Group {
public:
    // Movement that turns a touch into a scroll or a swipe, in points.
    static constexpr double kDragStart = 10;
    static constexpr double kSwipeDistance = 30;

    const char* kind() const override { return "tableview"; }

    // Adds a row below the last one; returns its 1-based index.
    long insertRow(const RowOptions& options = {});
    long rowCount() const { return static_cast<long>(rows_.size()); }
    // The row group, or null outside 1..rowCount().
    Group* row(long index) const;
    bool rowRendered(long index) const;

    // How far the rows are scrolled up, 0 to maxScroll().
    double scrollY() const { return scroll_; }
    double maxScroll() const;
    void scrollTo(double y);

    const TableViewOptions& options() const { return options_; }

private:
    friend ObjRef<TableView> newTableView(const TableViewOptions& options, Parent parent);
    struct Row {
        ObjRef<Group> group;
        double top = 0, height = 0;
        bool rendered = false;
    };
    struct TouchState {
        double startX = 0, startY = 0, startScroll = 0;
        long index = 0;
        bool dragging = false, swiped = false;
    };

    void build(const TableViewOptions& options);
    void updateRows();
    long rowAt(double localY) const;
    bool onTouch(Event& e);
    const char* followTouch(double dx, double dy);
    bool sendRowEvent(const char* phase, long index);

    TableViewOptions options_;
    ObjRef<Group> content_;
    ObjRef<> catcher_;
    std::vector<Row> rows_;
    double contentHeight_ = 0;
    double scroll_ = 0;
    TouchState touch_;
};

ObjRef<TableView> newTableView(const TableViewOptions& options, Parent parent = {});

} // namespace engine::widget
