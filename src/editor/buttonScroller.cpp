#include "editor/buttonScroller.h"

#include "editor/edit.h"
#include "shell/Game.h"

namespace game::editor {
namespace {

// The listeners find their module when they fire, so a row that outlives its
// list does nothing.
template <class M>
engine::ListenerHandle call(bool (*fn)(M&, engine::Event&)) {
    return engine::makeListener([fn](engine::Event& e) {
        auto m = Game::current().modules.loaded<M>();
        return m && !m->dead() && fn(*m, e);
    });
}

bool rowTapped(buttonScroller& m, engine::Event& e) {
    return m.list().tap(e, [](const ListRow& row) {
        if (auto ed = Game::current().modules.loaded<edit>(); ed && !row.name.empty()) ed->tapFromBar(row);
    });
}

bool paletteTapped(objectScroller& m, engine::Event& e) {
    return m.list().tap(e, [](const ListRow& row) {
        if (auto ed = Game::current().modules.loaded<edit>(); ed && row.entry) ed->placeFromPalette(*row.entry);
    });
}

template <class M>
bool dragged(M& m, engine::Event& e) {
    return m.list().touch(e);
}

template <class M>
bool closed(M& m, engine::Event&) {
    m.exit();
    return true;
}

} // namespace

void buttonScroller::init() {
    list_.start(call<buttonScroller>(&rowTapped), call<buttonScroller>(&dragged<buttonScroller>),
                call<buttonScroller>(&closed<buttonScroller>));
}

engine::ObjRef<engine::Group> buttonScroller::createButtonScroller(const std::string& title, std::vector<ListRow> rows) {
    return list_.build(title, std::move(rows));
}

void buttonScroller::exit() {
    if (!list_.exit()) return;
    if (auto ed = Game::current().modules.loaded<edit>()) ed->state().popupOpen = false;
}

void objectScroller::init() {
    list_.start(call<objectScroller>(&paletteTapped), call<objectScroller>(&dragged<objectScroller>), {});
}

// Nine rows fill the window above the scroll bound, so a long palette settles
// with its last row in the ninth row's place.
engine::ObjRef<engine::Group> objectScroller::createButtonScroller(const std::string& title, std::vector<ListRow> rows) {
    const double firstRow = list_.bound() - ScrollList::kRowStep * (ScrollList::kShownRows - 1);
    return list_.build(title, std::move(rows), 0, firstRow);
}

void objectScroller::exit() { list_.exit(); }

bool objectScroller::dupeObject(engine::Group& obj) {
    auto ed = Game::current().modules.loaded<edit>();
    return ed && ed->outside().dupeObject(obj);
}

} // namespace game::editor
