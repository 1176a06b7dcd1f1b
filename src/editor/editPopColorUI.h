#pragma once
// The colour pop-up (table editPopColorUI): tints the object with a colour
// of the palette, or for a background picks the two colours of its vertical
// gradient, top (A) then bottom (B). Picks show on the object at once; OK
// writes the picked colours into its colour fields, cancel puts back exactly
// the fields and the look it had. It keeps its own open flag, so the joint
// pop-up may be open beside it.
#include <array>
#include <optional>
#include <vector>

#include "editor/edit_swatchColors.h"
#include "engine/core/Color.h"
#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"
#include "leveldata/LevelFormat.h"

namespace game::editor {

// The colour a swatch square stands for.
struct SwatchColor : engine::Component {
    Swatch color{};
};

class editPopColorUI : public engine::Module {
public:
    static constexpr const char* kName = "editPopColorUI";

    // Nothing without an object or while the pop-up is open.
    void createColorPop(engine::Group* obj);
    // The taps of the swatches ("color"), OK ("check") and cancel ("delet").
    bool ObjectBEvent(engine::Event& event);
    bool isOpen() const { return isScroller_; }
    bool holds(const engine::Group& obj) const { return isScroller_ && o_.object.get() == &obj; }
    // Cancel: the object gets back what it had.
    void cancel();

private:
    struct Opened {
        engine::ObjRef<engine::Group> object;
        bool twoColour = false;
        engine::ObjRef<> preview;
        Swatch previousA{}, previousB{}, workingA{}, workingB{};
        bool pickedA = false, pickedB = false, nextIsB = false;
        std::array<leveldata::LevelValue, 6> fields;  // r, g, b, rb, gb, bb as they were
        engine::Color fill;
        std::optional<engine::Gradient> gradient;
    };
    void buildGrid(engine::Group& pop, const engine::ListenerHandle& tap);
    void buildSquares(engine::Group& pop);
    void pick(const Swatch& c);
    void confirm();
    void close();

    bool isScroller_ = false;
    Opened o_;
    engine::ObjRef<engine::Group> pop_;
    engine::ObjRef<> squareA_, squareB_;
};

} // namespace game::editor
