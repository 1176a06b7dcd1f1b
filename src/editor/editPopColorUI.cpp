/*
 * Lets the user recolour one object from a palette pop-up, with two colours for a background and
 * one for anything else. Opening takes a snapshot of the object's colour fields and of the look of
 * its preview; taps then change only the preview and the working colours. Confirm writes the
 * picked colours to the object's fields, while cancel puts the snapshot back. Both end in close,
 * which clears the opened state, so whatever they need from it must be read before that. One
 * pop-up can be open at a time.
 */
#include "editor/editPopColorUI.h"

#include "editor/ChromeFields.h"
#include "editor/PopupKit.h"
#include "engine/display/Display.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"

namespace game::editor {
namespace {

namespace d = engine::display;
using leveldata::LevelValue;

// The panel is centred on (240, 160), which puts its top left corner at (140, 35). Sixteen
// swatches of 12 plus the inset take 198 of its 200 points of width.
constexpr double kPopW = 200, kPopH = 250, kLeft = 240 - kPopW / 2, kTop = 160 - kPopH / 2;
constexpr double kSwatch = 12, kGridInset = 6, kOutline = 1.5, kSquare = 18;
constexpr int kPerRow = 16;
// Leaves room for 11 rows of swatches, or 176 colours: the labels sit at 35 + 6 + 132 + 14 = 187
// and the squares at 205. A longer palette would run into them.
constexpr double kLabelY = kTop + kGridInset + 11 * kSwatch + 14, kSquareY = kLabelY + 18;

// The channels of a colour when all three hold numbers.
std::optional<Swatch> colourOf(const LevelValue& r, const LevelValue& g, const LevelValue& b) {
    // One channel without a number makes the whole colour absent. Fractions are cut off, so 127.9
    // becomes 127.
    const auto vr = r.asNumber(), vg = g.asNumber(), vb = b.asNumber();
    if (!vr || !vg || !vb) return std::nullopt;
    return Swatch{static_cast<int>(*vr), static_cast<int>(*vg), static_cast<int>(*vb)};
}

engine::Color toColor(const Swatch& s) { return {double(s[0]), double(s[1]), double(s[2]), 255}; }

void setColour(LevelValue& r, LevelValue& g, LevelValue& b, const Swatch& c) {
    r = LevelValue::number(c[0]);
    g = LevelValue::number(c[1]);
    b = LevelValue::number(c[2]);
}

engine::ListenerHandle tapListener() {
    return engine::makeListener([](engine::Event& e) {
        // The module is looked up when the tap arrives, so a tap that outlives it is just reported
        // as handled.
        auto ui = Game::current().modules.loaded<editPopColorUI>();
        return !ui || ui->ObjectBEvent(e);
    });
}

} // namespace

void editPopColorUI::createColorPop(engine::Group* obj) {
    // A request while a pop-up is open is ignored, which protects the snapshot of the object being
    // edited.
    if (!obj || isScroller_) return;
    isScroller_ = true;
    auto& f = obj->data<leveldata::LevelObject>();
    o_ = Opened{};
    o_.object = engine::ObjRef<engine::Group>(obj);
    o_.twoColour = f.objType.asText() && *f.objType.asText() == "backgrounds";
    o_.preview = o_.twoColour ? f.myRec : f.myObject;
    o_.previousA = colourOf(f.r, f.g, f.b).value_or(Swatch{0, 0, 0});
    o_.previousB = colourOf(f.rb, f.gb, f.bb).value_or(Swatch{0, 0, 0});
    o_.workingA = o_.previousA;
    o_.workingB = o_.previousB;
    // The raw values are kept beside the swatches because a missing colour was replaced by black
    // above; cancel has to give back the missing values, not zeros.
    o_.fields = {f.r, f.g, f.b, f.rb, f.gb, f.bb};
    if (engine::DisplayObject* p = o_.preview.get()) {
        o_.fill = p->fillColor();
        o_.gradient = p->gradient();
    }
    pop_ = newPopup(kPopW, kPopH);
    const auto tap = tapListener();
    buildGrid(*pop_, tap);
    buildSquares(*pop_);
    grabButton(*pop_, {"btn-on-delet.png", "delet", 240 - 50, kTop + kPopH}, tap);
    grabButton(*pop_, {"btn-on-check.png", "check", 240 + 50, kTop + kPopH}, tap);
}

// 16 squares a row, in palette order, from 6 points inside the panel's corner.
void editPopColorUI::buildGrid(engine::Group& pop, const engine::ListenerHandle& tap) {
    const std::vector<Swatch> colours = require<edit_swatchColors>()->getSwatchColors();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Index 17 falls in column 1 of row 1, so its square starts at (158, 53).
        const double x = kLeft + kGridInset + kSwatch * static_cast<double>(i % kPerRow);
        const double y = kTop + kGridInset + kSwatch * static_cast<double>(i / kPerRow);
        auto square = d::newRect(x, y, kSwatch, kSwatch, &pop);
        square->setFillColor(toColor(colours[i]));
        square->setStrokeColor(0, 0, 0);
        square->strokeWidth = kOutline;
        square->id = "color";
        // The square carries its own colour, which the tap handler reads back without needing the
        // index.
        square->data<SwatchColor>().color = colours[i];
        addObjEvent(*square, "tap", tap);
    }
}

void editPopColorUI::buildSquares(engine::Group& pop) {
    // Two squares stand 50 points either side of the middle, at 190 and 290; a single one stands
    // at 240. Without a second colour squareB_ stays empty.
    const double ax = o_.twoColour ? 240 - 50 : 240;
    popupLabel(pop, "Pick Color A", ax, kLabelY, 8);
    auto a = d::newRect(ax - kSquare / 2, kSquareY - kSquare / 2, kSquare, kSquare, &pop);
    a->setFillColor(toColor(o_.previousA));
    a->setStrokeColor(0, 0, 0);
    a->strokeWidth = kOutline;
    squareA_ = a;
    if (!o_.twoColour) return;
    popupLabel(pop, "Pick Color B", 240 + 50, kLabelY, 8);
    auto b = d::newRect(240 + 50 - kSquare / 2, kSquareY - kSquare / 2, kSquare, kSquare, &pop);
    b->setFillColor(toColor(o_.previousB));
    b->setStrokeColor(0, 0, 0);
    b->strokeWidth = kOutline;
    squareB_ = b;
}

bool editPopColorUI::ObjectBEvent(engine::Event& event) {
    engine::DisplayObject* control = event.target.get();
    // The open flag is tested as well, so a late tap on a closed pop-up changes nothing.
    if (!control || !isScroller_) return true;
    if (control->id == "color") {
        if (const auto* s = control->findData<SwatchColor>()) pick(s->color);
    } else if (control->id == "check") {
        confirm();
    } else if (control->id == "delet") {
        cancel();
    }
    return true;
}

// One colour: the tint shows at once. Two: A then B, and the gradient
// repaints with each B.
void editPopColorUI::pick(const Swatch& c) {
    engine::DisplayObject* preview = o_.preview.get();
    // Background picks alternate. Red, then green, paints a gradient from red to green; a third
    // pick, blue, becomes the new A, and the gradient changes when the fourth pick sets B.
    if (!o_.twoColour || !o_.nextIsB) {
        if (squareA_) squareA_->setFillColor(toColor(c));
        o_.workingA = c;
        o_.pickedA = true;
        if (!o_.twoColour && preview) preview->setFillColor(toColor(c));
        if (o_.twoColour) o_.nextIsB = true;
        return;
    }
    if (squareB_) squareB_->setFillColor(toColor(c));
    o_.workingB = c;
    o_.pickedB = true;
    o_.nextIsB = false;
    if (preview) preview->setFillGradient(toColor(o_.workingA), toColor(o_.workingB), engine::GradientDirection::Down);
}

// Only a colour that was picked is written: OK without a pick changes nothing.
void editPopColorUI::confirm() {
    // The object may have gone while the pop-up was open; then nothing is written and the pop-up
    // just closes.
    if (engine::Group* obj = o_.object.get()) {
        auto& f = obj->data<leveldata::LevelObject>();
        if (o_.pickedA) setColour(f.r, f.g, f.b, o_.workingA);
        if (o_.twoColour && o_.pickedB) setColour(f.rb, f.gb, f.bb, o_.workingB);
    }
    close();
}

void editPopColorUI::cancel() {
    // edit cancels its pop-ups without asking whether they are open, so a closed one must do
    // nothing here.
    if (!isScroller_) return;
    if (engine::Group* obj = o_.object.get()) {
        auto& f = obj->data<leveldata::LevelObject>();
        f.r = o_.fields[0];
        f.g = o_.fields[1];
        f.b = o_.fields[2];
        if (o_.twoColour) {
            f.rb = o_.fields[3];
            f.gb = o_.fields[4];
            f.bb = o_.fields[5];
        }
        if (engine::DisplayObject* p = o_.preview.get()) {
            // The plain fill goes back first and the gradient after it, so a preview that had a
            // gradient ends up with it again.
            p->setFillColor(o_.fill);
            if (o_.gradient) p->setFillGradient(o_.gradient->from, o_.gradient->to, o_.gradient->direction);
        }
    }
    close();
}

void editPopColorUI::close() {
    if (engine::Group* pop = pop_.get()) closePopup(*pop);
    pop_ = {};
    squareA_ = squareB_ = {};
    // Drops the references to the object and its preview along with the pick flags, so the next
    // opening starts with nothing picked.
    o_ = Opened{};
    isScroller_ = false;
}

} // namespace game::editor
