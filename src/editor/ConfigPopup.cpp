/*
 * Opens a pop-up on the selected object, lets its rows step through fixed lists, and writes the
 * chosen texts back only on confirm. The row table fixes each row's label, field and list, and its
 * index also addresses the live rows, so the two stay in step. Opening copies the object's values
 * into the rows and sets the editor's shared popupOpen flag; taps then change only those rows and
 * their texts. Confirm and cancel both end in close, which drops the rows and clears the flag.
 */
#include "editor/ConfigPopup.h"

#include <algorithm>
#include <array>

#include "editor/PopupKit.h"
#include "editor/edit.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/main.h"

namespace game::editor {
namespace {

using leveldata::Field;

// The panel is centred on y 160, so its top is 160 - 100 = 60. The rows start at 96 and the
// seventh lies at 96 + 6 * 25 = 246, just inside the lower edge at 260.
constexpr double kPopW = 200, kPopH = 200, kTop = 160 - kPopH / 2;
constexpr double kFirstRow = kTop + 36, kRowStep = 25;
constexpr double kBaseX = 226, kBaseW = 100, kStepLeft = 162, kStepRight = 290, kValueX = 320;

// Both ends are included when the step lands on them: range(50, 1600, 50) gives 32 texts. The step
// must be above 0, or the loop would not end.
std::vector<std::string> range(int from, int to, int by) {
    std::vector<std::string> out;
    for (int v = from; v <= to; v += by) out.push_back(std::to_string(v));
    return out;
}

// The "f" entry comes first because it is also the absent text of the two id rows, so an unset id
// starts at position 0.
const std::vector<std::string>& ids() {
    static const std::vector<std::string> list = {"f",  "A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8", "Z9",
                                                  "J1", "K2", "L3", "M4", "N5", "O6", "P7", "Q8", "R9", "S0"};
    return list;
}

struct RowSpec {
    const char* label;
    const char* bar;  // the step buttons' id prefix ("bar6" is the score row's)
    Field field;
    const char* absent;  // shown when the object has no value
    bool arrows;         // arrows beside a value on the base, else minus and plus with a value box
    std::vector<std::string> list;
};

// Built once, on the first call. The order here is the order on screen, and rows_ is filled in the
// same order, so one index serves both.
const std::array<RowSpec, 7>& rowSpecs() {
    static const std::array<RowSpec, 7> rows = {{
        {"Camera", "bar1", Field::myObjCam, "1", false, range(1, 8, 1)},
        {"mode", "bar2", Field::myMode, "sender", true, {"f", "sender", "listener", "onDead"}},
        {"sender ID", "bar3", Field::mySenderID, "f", false, ids()},
        {"listener ID", "bar4", Field::myListenerID, "f", false, ids()},
        {"Score: Value", "bar6", Field::myValue, "0", false, range(50, 1600, 50)},
        {"event", "bar5", Field::myEvent, "f", true,
         {"f", "onTouch", "onSit", "onKill", "onTouchKillself", "TrackVel", "TrackVel_score", "TrackVel_TKS",
          "DontTrack"}},
        {"react", "bar7", Field::myReact, "f", true, {"f", "noDamage", "2xDamage", "3xDamage"}},
    }};
    return rows;
}

// A missing record, a missing field and an absent value all show the row's fallback text.
std::string shownValue(const leveldata::LevelObject* fields, const RowSpec& spec) {
    const leveldata::LevelValue* v = fields ? fields->field(spec.field) : nullptr;
    return !v || v->isAbsent() ? spec.absent : v->toText();
}

// Looks the editor up at each tap instead of capturing it, so the listener holds no pointer that
// could outlive the editor.
engine::ListenerHandle tapListener() {
    return engine::makeListener([](engine::Event& e) {
        auto ed = Game::current().modules.loaded<edit>();
        return ed && !ed->dead() && ed->configPopup().tap(e);
    });
}

} // namespace

void ConfigPopup::createConfigPOP() {
    engine::Group* obj = owner_.state().focusObject.get();
    EditorState& s = owner_.state();
    // The popupOpen flag belongs to the whole editor, so this also refuses to open over another
    // pop-up.
    if (!obj || s.popupOpen || s.handMode) return;
    s.popupOpen = true;
    object_ = engine::ObjRef<engine::Group>(obj);
    const auto* fields = obj->findData<leveldata::LevelObject>();
    rows_.clear();
    for (const RowSpec& spec : rowSpecs()) {
        BehaviourRow row;
        row.shown = shownValue(fields, spec);
        const auto at = std::find(spec.list.begin(), spec.list.end(), row.shown);
        // A value outside the list keeps its text but takes position 0. A score of 75 stays "75"
        // until plus moves it to position 1, "100"; minus is refused, as it would lead to -1.
        row.position = at == spec.list.end() ? 0 : static_cast<int>(at - spec.list.begin());
        rows_.push_back(row);
    }
    pop_ = newPopup(kPopW, kPopH);
    popupLabel(*pop_, "Object Behaviour", 240, kTop + 14, 12, 255, 255, 0);
    const auto tap = tapListener();
    buildRows(*pop_, tap);
    // Seven rows fill the panel: the two buttons hang below its edge.
    grabButton(*pop_, {"btn-on-delet.png", "delet", 240 - 30, kTop + kPopH + 10}, tap);
    grabButton(*pop_, {"btn-on-check.png", "check", 240 + 30, kTop + kPopH + 10}, tap);
}

void ConfigPopup::buildRows(engine::Group& pop, const engine::ListenerHandle& tap) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const RowSpec& spec = rowSpecs()[i];
        const double y = kFirstRow + kRowStep * static_cast<double>(i);
        // The base is only a backdrop: it gets no listener, and its width is set only if the
        // button was made.
        if (engine::DisplayObject* base = grabButton(pop, {"btn-base-off.png", "", kBaseX, y}, nullptr))
            base->setWidth(kBaseW);
        const std::string bar = spec.bar;
        if (spec.arrows) {
            popupStepPair(pop, "btn-rightArrow-off.png", "btn-rightArrow-on.png", bar + "-sub", kStepLeft, y, tap, -1);
            popupStepPair(pop, "btn-rightArrow-off.png", "btn-rightArrow-on.png", bar + "-add", kStepRight, y, tap);
            rows_[i].text = popupLabel(pop, rows_[i].shown, kBaseX, y, 9);
            popupLabel(pop, spec.label, kValueX + 2, y, 7, 200, 220, 255);
        } else {
            popupStepPair(pop, "btn-sub-off.png", "btn-sub-on.png", bar + "-sub", kStepLeft, y, tap);
            popupStepPair(pop, "btn-add-off.png", "btn-add-on.png", bar + "-add", kStepRight, y, tap);
            popupLabel(pop, spec.label, kBaseX, y, 9);
            // The text reference is kept in the row because step() rewrites it; in this layout it
            // is the value box, in the arrow layout the label on the base.
            rows_[i].text = valueBox(pop, kValueX + 2, y, 34, 18, rows_[i].shown, 9);
        }
    }
}

bool ConfigPopup::tap(engine::Event& event) {
    engine::DisplayObject* control = event.target.get();
    if (!control || !pop_) return true;
    flashPopupControl(*control);
    const std::string id = control->id;
    if (id == "check") {
        confirm();
        return true;
    }
    // The object must be looked at before cancel(), which clears object_. For a link, its two link
    // buttons are hidden as well.
    if (id == "delet") {
        const auto* f = object_ ? object_->findData<leveldata::LevelObject>() : nullptr;
        if (f && f->isLink) {
            owner_.controls().hide("link_A");
            owner_.controls().hide("link_B");
        }
        cancel();
        return true;
    }
    // The row comes from the table index, not from the number in the id: "bar6-add" steps row 4
    // (the score) and "bar5-add" row 5 (the event).
    for (std::size_t i = 0; i < rowSpecs().size(); ++i) {
        const std::string bar = rowSpecs()[i].bar;
        if (id == bar + "-sub") step(i, -1);
        else if (id == bar + "-add") step(i, 1);
    }
    return true;
}

// Stepping stops at both ends of the list.
void ConfigPopup::step(std::size_t row, int delta) {
    const std::vector<std::string>& list = rowSpecs()[row].list;
    BehaviourRow& r = rows_[row];
    const int to = r.position + delta;
    // With eight cameras, plus at position 7 gives 8, the list's size, and is ignored.
    if (to < 0 || to >= static_cast<int>(list.size())) return;
    r.position = to;
    r.shown = list[static_cast<std::size_t>(to)];
    if (engine::Text* t = r.text.get()) updateText(*t, r.shown);
}

// Every row, the camera's too, stores the value it shows, as the reader
// would have read it.
void ConfigPopup::confirm() {
    // Taken before close() clears object_. If the object has gone meanwhile, nothing is written
    // and no status appears, but the pop-up still closes.
    engine::Group* obj = object_.get();
    if (obj) {
        auto& fields = obj->data<leveldata::LevelObject>();
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const Field f = rowSpecs()[i].field;
            // The shown text is parsed by the field's own kind, so a row still on its fallback
            // hands over that fallback text.
            if (leveldata::LevelValue* v = fields.field(f))
                *v = leveldata::readValue(leveldata::fieldInfo(f).kind, rows_[i].shown);
        }
    }
    close();
    if (!obj) return;
    owner_.updateFocuseText("mode", "Object Behaviour Set");
    owner_.updateFocuseText("obj", "");
}

void ConfigPopup::cancel() {
    // Without this test, a cancel with no pop-up here would clear a popupOpen flag that another
    // pop-up may have set.
    if (pop_) close();
}

void ConfigPopup::close() {
    if (engine::Group* pop = pop_.get()) closePopup(*pop);
    pop_ = {};
    object_ = {};
    rows_.clear();
    owner_.state().popupOpen = false;
}

std::vector<std::string> ConfigPopup::shownValues() const {
    std::vector<std::string> out;
    for (const BehaviourRow& r : rows_) out.push_back(r.shown);
    return out;
}

} // namespace game::editor
