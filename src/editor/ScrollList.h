#pragma once
// The editor's scrolling lists: short columns of named rows that follow a
// vertical drag and snap back at release. Two members share this: the button
// list (Episodes, Levels, "Level Objects") over the stage and the object
// palette in the right bar; they differ only in their look and scroll bound.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/runtime/Event.h"
#include "leveldata/CatalogueRow.h"
#include "shell/LG.h"

namespace game::editor {

// One row as given: its text, the list's title and (palette) its catalogue row.
struct ListRow {
    std::string name, title;
    std::optional<leveldata::CatalogueRow> entry;
};

// The fields of a row's images and text.
struct ListItem : engine::Component {
    int number = 0;  // the row, from 1
    double limit = 0;
    int mode = 0;
    bool on = false;
};

enum class ListKind { Buttons, Palette };

class ScrollList {
public:
    static constexpr int kShownRows = 9;
    static constexpr double kRowStep = 20;

    explicit ScrollList(ListKind kind) : kind_(kind) {}

    // init: a new list, the drag state reset; the listeners its rows, rows
    // group and close button get (each recorded on its control).
    void start(engine::ListenerHandle tap, engine::ListenerHandle touch, engine::ListenerHandle close);
    // Builds the rows; the root group (buttons) or the base group (palette).
    // anchorX/anchorY: where the palette's first row stands.
    engine::ObjRef<engine::Group> build(const std::string& title, std::vector<ListRow> rows, double anchorX = 0,
                                        double anchorY = 0);
    // Removes the list with its listeners; false when none is shown.
    bool exit();
    bool shown() const { return root_ && !root_->isRemoved(); }

    // The rows' tap (100 ms flash, then act) and the drag on the rows group.
    bool tap(engine::Event& event, std::function<void(const ListRow&)> act);
    bool touch(engine::Event& event);

    engine::Group* rowsGroup() const { return rows_.get(); }
    int scrollCount() const { return count_; }
    double bound() const { return kind_ == ListKind::Buttons ? 253 : 120; }
    const std::vector<ListRow>& rows() const { return list_; }
    // Row n's items (its off image, on image and text), from 1.
    std::vector<engine::DisplayObject*> rowItems(int n) const;

private:
    struct Drag {
        bool isDragging = false;
        double startPosY = 0, offsetPosY = 0, topButtonY = 0, botButtonY = 0;
    };

    void row(int n, const ListRow& r, double x, double y, double textX);
    void startDragV(const engine::Event& event);
    void dragV(const engine::Event& event);
    void release();
    void scrolledTo(int k);
    void showWindow(int k);
    void setRowShown(int n, bool shown, bool withHighlight);

    ListKind kind_;
    engine::ListenerHandle tap_, touch_, close_;
    std::shared_ptr<ImageSheetEntry> sheet_;
    engine::ObjRef<engine::Group> root_, base_, rows_;
    std::vector<ListRow> list_;
    std::vector<std::vector<engine::ObjRef<>>> items_;  // per row: off, on, text
    Drag drag_;
    int count_ = 0;
};

} // namespace game::editor
