/*
 * Runs the pop-up that sets up tiling: one direction or none, and a count for each. createTilePOP
 * builds it from the editor's tile state, and taps come back through tileEvent, which changes that
 * state or closes the pop-up. Tiling is active from the moment the pop-up opens; it stays so after
 * "check" with a direction chosen, and ends with "delet" or with "check" and no direction.
 */
#include "editor/TilePopup.h"

#include "editor/PopupKit.h"
#include "editor/edit.h"
#include "shell/Game.h"
#include "shell/main.h"

namespace game::editor {
namespace {

constexpr double kPopW = 200, kPopH = 80;
// The box is centred on (240, 160), so its top is 120, the rows lie at 140 and 165, and the
// buttons sit on its lower edge at 200.
constexpr double kTop = 160 - kPopH / 2;
constexpr double kRow1 = kTop + 20, kRow2 = kRow1 + 25, kButtons = kTop + kPopH;
constexpr double kStepDx = 60, kCountX = 240 + kStepDx + 26, kCountW = 30, kCountH = 18;
constexpr int kMaxCount = 99;

std::string countText(int n) { return "* " + std::to_string(n); }

// The editor is looked up at each tap instead of being captured, so a listener that outlives it
// finds none, or a dead one, and returns false.
engine::ListenerHandle tapListener() {
    return engine::makeListener([](engine::Event& e) {
        auto ed = Game::current().modules.loaded<edit>();
        return ed && !ed->dead() && ed->tilePopup().tileEvent(e);
    });
}

} // namespace

void TilePopup::createTilePOP() {
    EditorState& s = owner_.state();
    if (s.popupOpen || s.handMode) return;
    s.popupOpen = true;
    pop_ = newPopup(kPopW, kPopH);
    engine::Group& pop = *pop_;
    const auto tap = tapListener();
    TileState& tile = s.tile;
    const struct {
        const char* off;
        const char* on;
        const char* id;
        double y;
        bool chosen;
        engine::ObjRef<>*offRef, *onRef;
    } directions[] = {{"btn-Horizontal-off.png", "btn-Horizontal-on.png", "horizontal", kRow1, tile.isH, &hOff_, &hOn_},
                      {"btn-vertical-off.png", "btn-vertical-on.png", "vertical", kRow2, tile.isV, &vOff_, &vOn_}};
    // The two pictures of a direction share one place and one id. Their last arguments are
    // opposite, so the pair starts out matching the stored choice.
    for (const auto& d : directions) {
        if (auto* off = grabButton(pop, {d.off, d.id, 240, d.y, false, d.chosen}, tap)) *d.offRef = off->ref();
        if (auto* on = grabButton(pop, {d.on, d.id, 240, d.y, false, !d.chosen}, tap)) *d.onRef = on->ref();
    }
    for (const auto& [prefix, y, count, text] :
         {std::tuple{"h", kRow1, tile.h, &hText_}, std::tuple{"v", kRow2, tile.v, &vText_}}) {
        popupStepPair(pop, "btn-sub-off.png", "btn-sub-on.png", std::string(prefix) + "-sub", 240 - kStepDx, y, tap);
        popupStepPair(pop, "btn-add-off.png", "btn-add-on.png", std::string(prefix) + "-add", 240 + kStepDx, y, tap);
        *text = valueBox(pop, kCountX, y, kCountW, kCountH, countText(count));
    }
    grabButton(pop, {"btn-on-delet.png", "delet", 240 - 30, kButtons}, tap);
    grabButton(pop, {"btn-on-check.png", "check", 240 + 30, kButtons}, tap);
    tile.active = true;
}

bool TilePopup::tileEvent(engine::Event& event) {
    engine::DisplayObject* control = event.target.get();
    if (!control || !pop_) return true;
    flashPopupControl(*control);
    TileState& tile = owner_.state().tile;
    const std::string id = control->id;
    if (id == "delet") {
        cancel();
    } else if (id == "check") {
        // Closing leaves the tile state alone, so the directions can still be read on the next
        // line.
        close();
        if (!tile.isH && !tile.isV) {
            tile.active = false;
        } else {
            owner_.updateFocuseText("mode", "Tile Active! ");
            owner_.updateFocuseText("obj", "Pick Object to Tile!");
        }
    } else if (id == "horizontal") {
        chooseHorizontal();
    } else if (id == "vertical") {
        chooseVertical();
    } else if (id == "h-sub" || id == "h-add") {
        step(tile.h, id == "h-sub" ? -1 : 1, hText_.get());
    } else if (id == "v-sub" || id == "v-add") {
        step(tile.v, id == "v-sub" ? -1 : 1, vText_.get());
    }
    return true;  // a pop-up's tap reaches nothing beneath it
}

// Choosing one direction unchooses the other; tapping the chosen one again
// leaves neither chosen.
void TilePopup::chooseHorizontal() {
    TileState& tile = owner_.state().tile;
    choose(hOff_, hOn_, vOff_, vOn_, tile.isH, tile.isV);
}

void TilePopup::chooseVertical() {
    TileState& tile = owner_.state().tile;
    choose(vOff_, vOn_, hOff_, hOn_, tile.isV, tile.isH);
}

void TilePopup::choose(const engine::ObjRef<>& off, const engine::ObjRef<>& on, const engine::ObjRef<>& otherOff,
                       const engine::ObjRef<>& otherOn, bool& chosen, bool& otherChosen) {
    const auto setShown = [](const engine::ObjRef<>& o, bool shown) {
        if (o) o->isVisible = shown;
    };
    // The visible picture, not the stored flag, tells what a tap means. With vertical chosen, a
    // tap on horizontal finds its off picture showing, so isH turns true and isV false; a second
    // tap finds it hidden, clears isH and leaves the other pair alone.
    const bool choosing = off && off->isVisible;
    setShown(off, !choosing);
    setShown(on, choosing);
    chosen = choosing;
    if (!choosing) return;
    setShown(otherOff, true);
    setShown(otherOn, false);
    otherChosen = false;
}

void TilePopup::step(int& count, int delta, engine::Text* text) {
    // Counts stay between 1 and 99: a step past either end changes neither number nor text.
    if ((delta < 0 && count <= 1) || (delta > 0 && count >= kMaxCount)) return;
    count += delta;
    if (text) updateText(*text, countText(count));
}

void TilePopup::cancel() {
    // With no pop-up open nothing happens, so a late cancel does not switch off tiling that
    // "check" has already confirmed.
    if (!pop_) return;
    close();
    owner_.state().tile.active = false;
}

// The direction and the counts stay in the tile state for the next opening.
void TilePopup::close() {
    if (engine::Group* pop = pop_.get()) closePopup(*pop);
    // An empty pop_ makes tileEvent ignore a late tap, and clearing popupOpen lets object touches
    // and the next pop-up through again.
    pop_ = {};
    hText_ = vText_ = {};
    hOff_ = hOn_ = vOff_ = vOn_ = {};
    owner_.state().popupOpen = false;
}

} // namespace game::editor
