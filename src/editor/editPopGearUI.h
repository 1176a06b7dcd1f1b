#pragma once
// The joint and motor pop-up (table editPopGearUI): the eight joint and
// motor values of one end of a link, or of a gear, stepped by 0.5, 1, 5, 10
// or 25 and written into that end's fields at the tick. It keeps its own
// open flag, so the colour pop-up may be open beside it.
#include <array>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"

namespace game::editor {

class editPopGearUI : public engine::Module {
public:
    static constexpr const char* kName = "editPopGearUI";
    static constexpr int kRows = 8;

    // which: "linkA" for end A's fields, "linkB" for end B's. Nothing without
    // an object or while the pop-up is open.
    void createGearPop(engine::Group* obj, const std::string& which);
    bool tap(engine::Event& event);
    bool isOpen() const { return isScroller_; }
    bool holds(const engine::Group& obj) const { return isScroller_ && object_.get() == &obj; }
    // Closes and changes nothing.
    void cancel();
    double stepSize() const { return step_; }
    const std::array<std::string, kRows>& shownValues() const { return values_; }

private:
    void buildRows(engine::Group& pop, const engine::ListenerHandle& tap);
    void buildSteps(engine::Group& pop, const engine::ListenerHandle& tap);
    void selectStep(const std::string& id);
    void stepRow(int row, int sign);
    void confirm();
    void close();

    bool isScroller_ = false;
    bool endB_ = false;
    double step_ = 1;
    std::string selected_;
    engine::ObjRef<engine::Group> pop_, object_;
    std::array<std::string, kRows> values_;
    std::array<engine::ObjRef<engine::Text>, kRows> texts_;
};

} // namespace game::editor
