/*
 * Turns touches on a shape's handles into a new size for the shape. The began phase stores the
 * finger's position and the starting size on the handle itself, moves work the size out from that
 * stored start, and ended or cancelled refits the selection box, puts the handles back around the
 * shape and frees the touch. Finger positions are converted to the object's local space first. A
 * box's size reaches the level record only at release, a circle's radius on every move of its
 * handle.
 */
#include "editor/ResizeTabs.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/display/Shapes.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"

namespace game::editor {
namespace {

using leveldata::EditorObject;
using leveldata::LevelObject;
using leveldata::LevelValue;

// One drag of a tab: where it began and the shape's size then.
struct TabDrag : engine::Component {
    bool focused = false;
    // x0 and y0 are the finger's offset from the tab's own position, which keeps the tab from
    // jumping under the finger. For a circle both startW and startH hold the radius.
    double x0 = 0, y0 = 0, startX = 0, startY = 0, startW = 0, startH = 0;
};

engine::DisplayObject* moveBoxOf(engine::Group& obj) {
    auto* sel = obj.findData<EditorObject>();
    if (!sel) return nullptr;
    return sel->moveBox ? sel->moveBox.get() : sel->box.get();
}

// The first pass prefers a child that already carries drag state, in case several share the id;
// the second accepts one without it.
engine::DisplayObject* child(engine::Group& obj, const char* id) {
    for (const auto& c : obj.children())
        if (c->id == id && c->findData<TabDrag>()) return c.get();
    for (const auto& c : obj.children())
        if (c->id == id) return c.get();
    return nullptr;
}

bool began(engine::Event& e, engine::DisplayObject& tab, engine::Group& obj, double w, double h) {
    if (e.phase != "began") return false;
    TabDrag& t = tab.data<TabDrag>();
    // Focus keeps this touch coming to the tab after the finger has left it; release() gives it
    // back under the same touch id.
    engine::Engine::current().stage().setFocus(tab.ref(), e.id);
    t.focused = true;
    const engine::Point p = obj.contentToLocal({e.x, e.y});
    t.x0 = p.x - tab.x;
    t.y0 = p.y - tab.y;
    t.startX = p.x;
    t.startY = p.y;
    t.startW = w;
    t.startH = h;
    // The selection box is refitted only at release, so it stays hidden while its size is out of
    // date.
    if (auto* box = moveBoxOf(obj)) box->isVisible = false;
    return true;
}

void release(engine::Event& e, engine::DisplayObject& tab, engine::Group& obj) {
    tab.data<TabDrag>().focused = false;
    engine::Engine::current().stage().setFocus({}, e.id);
    if (auto* box = moveBoxOf(obj)) box->isVisible = true;
}

const char* const kTabs[] = {"tab_left", "tab_right", "tab_up", "tab_down"};

// The tabs around the rectangle at the move box's size / 1.9 from its centre.
void layTabs(engine::Group& obj, const engine::DisplayObject& rec, double boxW, double boxH) {
    for (const char* id : kTabs) {
        engine::DisplayObject* t = child(obj, id);
        if (!t) continue;
        const std::string s = id;
        // A 100 x 60 rectangle has a 110 x 70 box: its side tabs land 57.9 from the centre, the
        // upper and lower ones 36.8.
        t->x = rec.x + (s == "tab_left" ? -boxW / 1.9 : s == "tab_right" ? boxW / 1.9 : 0);
        t->y = rec.y + (s == "tab_up" ? -boxH / 1.9 : s == "tab_down" ? boxH / 1.9 : 0);
        t->isVisible = true;
    }
}

} // namespace

bool ResizeTabs::tab_move(engine::Event& event) {
    engine::DisplayObject* tab = event.target.get();
    engine::Group* obj = tab ? tab->parent() : nullptr;
    auto* f = obj ? obj->findData<LevelObject>() : nullptr;
    engine::DisplayObject* rec = f ? f->myRec.get() : nullptr;
    if (!rec || tab->name != "square") return false;
    if (began(event, *tab, *obj, rec->width(), rec->height())) return true;
    TabDrag& t = tab->data<TabDrag>();
    // A move or release without a began on this tab is ignored, as there is no starting size to
    // work from.
    if (!t.focused) return false;
    const engine::Point p = obj->contentToLocal({event.x, event.y});
    const double dx = p.x - t.startX, dy = p.y - t.startY;
    if (event.phase == "moved") {
        // The other tabs do not follow the changing edges, so they are hidden until layTabs()
        // places and shows them again.
        for (const char* id : kTabs)
            if (auto* other = child(*obj, id)) other->isVisible = false;
        tab->isVisible = true;
        const std::string& id = tab->id;
        if (id == "tab_left" || id == "tab_right") {
            tab->x = p.x - t.x0;
            // An outward drag grows the box on either side: from a width of 100, 15 points left on
            // tab_left gives dx = -15 and a width of 115, while on tab_right it gives 85.
            rec->setWidth(std::max(kMinBoxSide, t.startW + (id == "tab_right" ? dx : -dx)));
        } else {
            tab->y = p.y - t.y0;
            rec->setHeight(std::max(kMinBoxSide, t.startH + (id == "tab_down" ? dy : -dy)));
        }
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        // The selection box stands 5 points outside the shape on each side.
        const double boxW = rec->width() + 10, boxH = rec->height() + 10;
        if (auto* box = moveBoxOf(*obj)) {
            box->setWidth(boxW);
            box->setHeight(boxH);
        }
        f->myW = LevelValue::number(rec->width());
        f->myH = LevelValue::number(rec->height());
        layTabs(*obj, *rec, boxW, boxH);
        release(event, *tab, *obj);
    }
    return true;
}

bool ResizeTabs::tab_moveCircle(engine::Event& event) {
    engine::DisplayObject* handle = event.target.get();
    engine::Group* obj = handle ? handle->parent() : nullptr;
    auto* f = obj ? obj->findData<LevelObject>() : nullptr;
    auto* disc = f ? dynamic_cast<engine::Circle*>(f->myObject.get()) : nullptr;
    if (!disc || handle->name != "circle") return false;
    if (began(event, *handle, *obj, disc->radius, disc->radius)) return true;
    TabDrag& t = handle->data<TabDrag>();
    if (!t.focused) return false;
    const engine::Point p = obj->contentToLocal({event.x, event.y});
    if (event.phase == "moved" && handle->id == "tab_right") {
        handle->x = p.x - t.x0;
        disc->radius = std::max(kMinRadius, t.startW + (p.x - t.startX));
        f->temp2 = LevelValue::number(disc->radius);
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        // A radius of 28 gives a box of 64, 4 points clear of the circle all round, and the handle
        // then rests 43.1 right of its centre.
        const double size = disc->radius * 2 + 8;
        if (auto* box = moveBoxOf(*obj)) {
            box->setWidth(size);
            box->setHeight(size);
        }
        handle->x = disc->x + disc->radius * 2 / 1.3;
        release(event, *handle, *obj);
    }
    return true;
}

} // namespace game::editor
