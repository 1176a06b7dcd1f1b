/*
 * Edits the eight joint or motor values of one link end as text and writes them back together.
 * createGearPop copies the chosen end's fields into values_, then buildRows and buildSteps lay out
 * the controls. Taps return through tap, which changes the step size or passes a row to stepRow;
 * that alters values_ and the shown text but not the object. confirm reads the texts into the
 * fields, while cancel just closes. The row index ties kRowSpecs, values_, texts_ and the control
 * ids together.
 */
#include "editor/editPopGearUI.h"

#include "editor/PopupKit.h"
#include "editor/edit.h"
#include "engine/core/NumText.h"
#include "engine/core/TextLines.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/main.h"

namespace game::editor {
namespace {

using leveldata::Field;

// kTop comes to 160 - 125 = 35, so the first row lies at 73 and the eighth at 73 + 7 * 22 = 227.
// The step buttons follow at 253 and the cancel and tick buttons at 285, so another row needs a
// taller pop-up.
constexpr double kPopW = 200, kPopH = 250, kTop = 160 - kPopH / 2;
constexpr double kFirstRow = kTop + 38, kRowStep = 22;
constexpr double kMinusX = 154, kBaseX = 220, kBaseW = 100, kPlusX = 286, kValueX = 313, kValueW = 30;

// Decides what stepRow does with a tap: a Flag is set outright, a Number moves freely,
// NumberFloor0 stops at 0.
enum class RowKind { Flag, Number, NumberFloor0 };

// endA and endB are the fields of the same setting at the two ends; absent is the text shown when
// the field has no value on opening.
struct RowSpec {
    const char* label;
    Field endA, endB;
    const char* absent;
    RowKind kind;
};

constexpr RowSpec kRowSpecs[editPopGearUI::kRows] = {
    {"isMotorEnabled", Field::s_isMotorEnabled, Field::b_isMotorEnabled, "false", RowKind::Flag},
    {"maxMotorForce", Field::s_maxMotorForce, Field::b_maxMotorForce, "0", RowKind::Number},
    {"maxMotorTorque", Field::s_maxMotorTorque, Field::b_maxMotorTorque, "0", RowKind::Number},
    {"motorSpeed", Field::s_motorSpeed, Field::b_motorSpeed, "0", RowKind::Number},
    {"Left Limit", Field::left_limit, Field::b_left_limit, "0", RowKind::Number},
    {"Right Limit", Field::right_limit, Field::b_right_limit, "0", RowKind::Number},
    {"Motor Reverse", Field::MotorReverse, Field::b_MotorReverse, "false", RowKind::Flag},
    {"Reverse Time Delay", Field::ReverseDelay, Field::b_ReverseDelay, "0", RowKind::NumberFloor0},
};

// tap knows these ids by their "mini-" prefix, and the lit image of a step has the same id with
// "on" added, as in "mini-5-offon".
constexpr struct {
    const char* id;
    const char* label;
    double value;
} kSteps[] = {{"mini-0.5-off", "0.5", 0.5}, {"mini-1-off", "1", 1}, {"mini-5-off", "5", 5},
              {"mini-10-off", "10", 10},    {"mini-25-off", "25", 25}};

// Row 0 gives "bar1". buildRows and tap both build control ids on this, so they stay in step.
std::string rowBar(int row) { return "bar" + std::to_string(row + 1); }

// Looks the module up at tap time instead of capturing it, so a tap after the module is gone does
// nothing and returns true.
engine::ListenerHandle tapListener() {
    return engine::makeListener([](engine::Event& e) {
        auto ui = Game::current().modules.loaded<editPopGearUI>();
        return !ui || ui->tap(e);
    });
}

} // namespace

void editPopGearUI::createGearPop(engine::Group* obj, const std::string& which) {
    if (isScroller_ || !obj) return;
    isScroller_ = true;
    endB_ = which == "linkB";
    object_ = engine::ObjRef<engine::Group>(obj);
    const auto* f = obj->findData<leveldata::LevelObject>();
    // This has to run before buildRows, which puts these texts in the boxes. An object without a
    // record shows the default in every row.
    for (int i = 0; i < kRows; ++i) {
        const leveldata::LevelValue* v = f ? f->field(endB_ ? kRowSpecs[i].endB : kRowSpecs[i].endA) : nullptr;
        values_[static_cast<std::size_t>(i)] = !v || v->isAbsent() || v->isF() ? kRowSpecs[i].absent : v->toText();
    }
    pop_ = newPopup(kPopW, kPopH);
    popupLabel(*pop_, std::string("Gear Settings :") + (endB_ ? "B" : "A"), 240, kTop + 16, 14, 0, 255, 0);
    const auto tap = tapListener();
    buildRows(*pop_, tap);
    buildSteps(*pop_, tap);
    grabButton(*pop_, {"btn-on-delet.png", "delet", 240 - 50, kTop + kPopH}, tap);
    grabButton(*pop_, {"btn-on-check.png", "check", 240 + 50, kTop + kPopH}, tap);
    step_ = 0;
    selectStep("mini-1-off");
}

void editPopGearUI::buildRows(engine::Group& pop, const engine::ListenerHandle& tap) {
    for (int i = 0; i < kRows; ++i) {
        const double y = kFirstRow + kRowStep * i;
        if (engine::DisplayObject* base = grabButton(pop, {"btn-base-off.png", "", kBaseX, y}, nullptr))
            base->setWidth(kBaseW);
        popupLabel(pop, kRowSpecs[i].label, kBaseX, y, 8);
        popupStepPair(pop, "btn-sub-off.png", "btn-sub-on.png", rowBar(i) + "-sub", kMinusX, y, tap);
        popupStepPair(pop, "btn-add-off.png", "btn-add-on.png", rowBar(i) + "-add", kPlusX, y, tap);
        texts_[static_cast<std::size_t>(i)] = valueBox(pop, kValueX, y, kValueW, 16, values_[static_cast<std::size_t>(i)], 8);
        if (kRowSpecs[i].kind == RowKind::NumberFloor0) popupLabel(pop, "'s", kValueX + kValueW / 2 + 6, y, 8);
    }
}

void editPopGearUI::buildSteps(engine::Group& pop, const engine::ListenerHandle& tap) {
    const double y = kFirstRow + kRowStep * kRows + 4;
    double x = 240 - 2 * 36;
    for (const auto& s : kSteps) {
        grabButton(pop, {"btn-reg-off.png", s.id, x, y}, tap);
        grabButton(pop, {"btn-reg-on.png", std::string(s.id) + "on", x, y, false, true}, nullptr);
        popupLabel(pop, s.label, x, y, 9);
        x += 36;
    }
}

// The chosen step shows its "on" image in place of its plain one.
void editPopGearUI::selectStep(const std::string& id) {
    if (id == selected_ || !pop_) return;
    for (const auto& s : kSteps) {
        if (id != s.id) continue;
        // The new and the old id differ here, so the four tests pick four different images. The
        // empty checks cover the first choice after opening, when there is no old one to put back.
        for (const auto& child : pop_->children()) {
            if (child->id == id) child->isVisible = false;
            else if (child->id == id + "on") child->isVisible = true;
            else if (!selected_.empty() && child->id == selected_) child->isVisible = true;
            else if (!selected_.empty() && child->id == selected_ + "on") child->isVisible = false;
        }
        selected_ = id;
        step_ = s.value;
    }
}

void editPopGearUI::stepRow(int row, int sign) {
    std::string& value = values_[static_cast<std::size_t>(row)];
    const RowKind kind = kRowSpecs[row].kind;
    if (kind == RowKind::Flag) {
        value = sign < 0 ? "false" : "true";
    } else {
        // A text that is no number counts as 0. With step 5, a minus tap turns motorSpeed "3" into
        // "-2" but Reverse Time Delay "3" into "0".
        double n = engine::text::toNumber(value).value_or(0) + sign * step_;
        if (kind == RowKind::NumberFloor0 && n < 0) n = 0;
        value = engine::numToText(n);
    }
    if (engine::Text* t = texts_[static_cast<std::size_t>(row)].get()) updateText(*t, value);
}

bool editPopGearUI::tap(engine::Event& event) {
    engine::DisplayObject* control = event.target.get();
    if (!control || !isScroller_) return true;
    flashPopupControl(*control);
    // Copied because cancel and confirm close the pop-up while the row tests below still need the
    // id.
    const std::string id = control->id;
    if (id == "delet") cancel();
    else if (id == "check") confirm();
    else if (id.rfind("mini-", 0) == 0) selectStep(id);
    for (int i = 0; i < kRows; ++i) {
        if (id == rowBar(i) + "-sub") stepRow(i, -1);
        else if (id == rowBar(i) + "-add") stepRow(i, 1);
    }
    return true;
}

// The eight shown texts go into the chosen end's fields, as the reader
// would read them from a file.
void editPopGearUI::confirm() {
    engine::Group* obj = object_.get();
    if (obj) {
        auto& f = obj->data<leveldata::LevelObject>();
        // Untouched rows are written too: a maxMotorForce that was absent on opening is now read
        // from "0".
        for (int i = 0; i < kRows; ++i) {
            const Field field = endB_ ? kRowSpecs[i].endB : kRowSpecs[i].endA;
            if (leveldata::LevelValue* v = f.field(field))
                *v = leveldata::readValue(leveldata::fieldInfo(field).kind, values_[static_cast<std::size_t>(i)]);
        }
    }
    close();
    if (!obj) return;
    if (auto ed = Game::current().modules.loaded<edit>()) {
        ed->updateFocuseText("mode", "Gear Settings Set");
        ed->updateFocuseText("obj", "");
    }
}

void editPopGearUI::cancel() {
    if (isScroller_) close();
}

void editPopGearUI::close() {
    if (engine::Group* pop = pop_.get()) closePopup(*pop);
    pop_ = object_ = {};
    texts_ = {};
    // If this kept "mini-1-off", the next opening would set step_ to 0 and selectStep would return
    // early, leaving the buttons to add 0.
    selected_.clear();
    step_ = 1;
    isScroller_ = false;
}

} // namespace game::editor
