#pragma once
// The editor with a pop-up up: its controls found inside the newest pop-up
// group and pressed through real hit-testing at their place on screen.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "EditorFixture.h"

namespace edtest {

class PopupFixture : public EditorFixture {
protected:
    // The newest pop-up of the editor's display, or null.
    engine::Group* popup() {
        engine::Group* found = nullptr;
        if (auto display = chrome()->getDisplay())
            for (const auto& child : display->children())
                if (child->name == "tile_pop_dis") found = dynamic_cast<engine::Group*>(child.get());
        return found;
    }
    // The pop-up's control of that id, a shown one first.
    engine::DisplayObject* inPop(const std::string& id, engine::Group* pop = nullptr) {
        if (!pop) pop = popup();
        engine::DisplayObject* hidden = nullptr;
        if (pop)
            for (const auto& child : pop->children()) {
                if (child->id != id) continue;
                if (child->isVisible) return child.get();
                hidden = child.get();
            }
        return hidden;
    }
    bool shown(const std::string& id) {
        engine::DisplayObject* c = inPop(id);
        return c && c->isVisible;
    }
    // A tap on the control's centre, then time for its flash to end.
    void press(const std::string& id, engine::Group* pop = nullptr) {
        engine::DisplayObject* c = inPop(id, pop);
        ASSERT_NE(c, nullptr) << id;
        ASSERT_TRUE(c->isVisible) << id << " is hidden";
        const engine::Point at = c->contentBounds().center();
        tapAt(at.x, at.y);
        fresh.app.advanceMs(160);
    }
    // A command of the left bar, as its tap listener hands it to the dispatcher.
    void barTap(const std::string& id) {
        auto found = fresh.app.findAll([&](const engine::DisplayObject& o) {
            return o.id == id && o.parent() && o.parent()->name == "slide_left";
        });
        ASSERT_FALSE(found.empty()) << id;
        engine::Event e;
        e.name = "tap";
        e.target = found.front()->ref();
        ed()->tapCb(e);
    }
    void pressAll(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) press(id);
    }
    // The text of the pop-up nearest right of or on a control's row, read
    // back from what the pop-up shows.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        if (engine::Group* pop = popup())
            for (const auto& child : pop->children())
                if (auto* t = dynamic_cast<engine::Text*>(child.get())) out.push_back(t->text());
        return out;
    }
};

} // namespace edtest
