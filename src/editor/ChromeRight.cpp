/*
 * Builds the top bar, the right bar and the layer panel, one per call and chosen by kind, and
 * separately the two link buttons. Controls go through ChromeKit, while plain shapes and texts are
 * added directly and, where the editor needs them, passed to storeButtons by hand. Layer numbers
 * run from 1 to 7 and tie each row's pictures, ids and LayerControl fields together. Later
 * children are drawn over earlier ones, so backdrops come first.
 */
#include "editor/ChromeRight.h"

#include "editor/LayerPanel.h"
#include "editor/edit.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "shell/main.h"

namespace game::editor {

// Indexed by layer number less one: layer 6 is "Gameplay".
const char* const kLayerNames[7] = {"Background: image/color", "Clouds", "Mountains", "Hills",
                                    "Gameplay / Back",         "Gameplay", "Gameplay / Front"};

namespace {

// The layer panel stands left of the opened right bar once both have slid
// (126 + 56 points), clear of the status lines above it.
constexpr double kTopY = -9, kRowStep = 24, kRow1Y = 110, kPanelX = 468, kRowX = kPanelX + 8, kBarX = 544;

void topBar(ChromeKit& kit, engine::Group& group) {
    kit.add(group, {.frame = "top-slider-tab", .id = "top-tab", .x = 240, .y = 6, .size = 14, .registered = true});
    auto& bar = kit.add(group, {.frame = "top-slider", .id = "", .x = 240, .y = -9, .size = 36, .listen = Listen::None});
    // Stretches the 36-point square to a strip 320 wide. Centred on y -9, it reaches from -27 to
    // 9, with the buttons on its middle line.
    bar.xScale = 320.0 / 36;
    const struct {
        const char *id, *off, *on;
    } buttons[] = {{"load", "btn-load-off", "btn-load-on"},       {"play", "btn-play-off", "btn-play-on"},
                   {"save", "btn-save-off", "btn-save-on"},       {"reload", "btn-reload-off", "btn-reload-on"},
                   {"settings", "btn-settings-off", "btn-settings-on"}};
    // The five pairs stand at x 200, 230, 260, 290 and 320.
    double x = 200;
    for (const auto& b : buttons) {
        kit.pair(group, b.off, b.on, b.id, x, kTopY, true, false, 16);
        x += 30;
    }
}

void rightBar(ChromeKit& kit, engine::Group& group) {
    kit.add(group, {.frame = "r-slider-tab", .id = "right-tab", .x = 473, .y = 160, .size = 16});
    auto& bar = kit.add(group, {.frame = "r-slider", .id = "", .x = kBarX, .y = 160, .size = 300, .listen = Listen::None});
    bar.xScale = 124.0 / 300;
    auto& bottom = kit.add(group, {.frame = "r-slider-bottom-pop", .id = "", .x = kBarX, .y = 250, .size = 120,
                                   .listen = Listen::None});
    bottom.yScale = 0.5;
    // Added after the bar but meant to lie behind it, so it is moved to the bottom of the group.
    bottom.toBack();
    kit.pair(group, "btn-tile-off", "btn-tile-on", "tile", kBarX - 30, 40, true, false);
    // The on image of "loadobj" goes to the object list directly.
    kit.add(group, {.frame = "btn-load-off", .id = "loadobj", .x = kBarX + 10, .y = 40, .flash = true});
    // Written out because pair() would give both images the Tap listener.
    kit.add(group, {.frame = "btn-load-on", .id = "loadobjon", .x = kBarX + 10, .y = 40, .hidden = true,
                    .listen = Listen::LoadObjects});
}

// Adds the five controls of one layer's row at y 110 + 24 * (n - 1), so layer 7 stands at 254.
// They listen for touches, not taps.
void layerRow(ChromeKit& kit, engine::Group& group, int n) {
    const std::string num = std::to_string(n);
    const double y = kRow1Y + kRowStep * (n - 1);
    // The frame is only a pointer into a temporary string, which lives until add returns. Building
    // the spec in an earlier statement would leave that pointer dangling.
    auto& base = kit.add(group, {.frame = ("btn-layer-" + num + "-off").c_str(), .id = "layer-" + num, .x = kRowX,
                                 .y = y, .registered = true, .listen = Listen::Touch});
    // Replaces the frame name that add stored with the layer's title.
    base.name = kLayerNames[n - 1];
    LayerControl& bf = base.data<LayerControl>();
    bf.layer = n;
    // Layer 6 starts unlocked and the rest locked. The lock picture below is hidden by the same
    // test, and the two must agree.
    bf.isLocked = n != 6;
    auto& on = kit.add(group, {.frame = ("btn-layer-" + num + "-on").c_str(), .id = "layer-" + num + "on",
                               .x = kRowX, .y = y, .hidden = true, .registered = true, .listen = Listen::Touch});
    on.data<LayerControl>().layer = n;
    kit.add(group, {.frame = ("btn-insert-" + num).c_str(), .id = "insert-" + num, .x = kRowX, .y = y,
                    .hidden = true, .registered = true, .listen = Listen::Touch});
    auto& lock = kit.add(group, {.frame = "lock-red", .id = "lock-" + num, .x = kRowX + 6, .y = y + 5, .size = 10,
                                 .hidden = n == 6, .registered = true, .listen = Listen::Touch});
    lock.data<LayerControl>().layer = n;
    auto& toggle = kit.add(group, {.frame = "base", .id = "toggleLock-" + num, .x = kRowX + 16.5 + 10, .y = y,
                                   .size = 14, .listen = Listen::Touch});
    LayerControl& tf = toggle.data<LayerControl>();
    tf.layer = n;
    // The toggle refers to its row's lock and base, so both have to exist before it.
    tf.myLock = lock.ref();
    tf.myBase = base.ref();
}

void layerPanel(ChromeKit& kit, engine::Group& group) {
    auto& back = kit.add(group, {.frame = "rt-slider-popout", .id = "right-tab-pop", .x = kPanelX,
                                 .y = 174, .size = 232, .registered = true, .listen = Listen::None});
    back.xScale = 140.0 / 232;
    // Runs from x 403 to 533 and y 62 to 82, which centres it on the title added next.
    auto shade = engine::display::newRect(kPanelX - 65, 62, 130, 20, &group);
    shade->setFillColor(0, 0, 0);
    shade->alpha = 0.4;
    // Starts empty. It is not made by add, so its id and registration are set by hand.
    auto title = newRetinaText({.text = "", .x = kPanelX, .y = 72, .size = 10, .parent = &group});
    title->id = "txtLayer";
    kit.editor().storeButtons(title.get());
    // Both markers start hidden one row above layer 1, at y 110 - 24 = 86.
    auto& marker = kit.add(group, {.frame = "currentLayer", .id = "currentLayer", .x = kRowX - 44,
                                   .y = kRow1Y - kRowStep, .size = 14, .hidden = true, .registered = true});
    kit.add(group, {.frame = "movedTo", .id = "MovedTo", .x = marker.x - 21, .y = marker.y, .size = 14,
                    .hidden = true, .registered = true});
    for (int n = 1; n <= 7; ++n) layerRow(kit, group, n);
}

} // namespace

// Returns false for an unknown kind, with nothing added to the group.
bool buildRight(ChromeKit& kit, engine::Group& group, const std::string& kind) {
    if (kind == "top-tab") topBar(kit, group);
    else if (kind == "right-tab") rightBar(kit, group);
    else if (kind == "right-tab-pop") layerPanel(kit, group);
    else return false;
    return true;
}

// Adds each link button to the display as a hidden group of its own, holding a picture and the
// letter over it.
void buildLinkButtons(ChromeKit& kit, engine::Group& display) {
    const struct {
        const char *id, *frame, *label;
        double x;
    } links[] = {{"link_A", "base", "A", 70}, {"link_B", "yellowbase", "B", 100}};
    for (const auto& l : links) {
        auto group = engine::display::newGroup(&display);
        group->id = l.id;
        group->isVisible = false;
        // The picture carries the same id as its group, but only the group is registered. Showing
        // or hiding the group takes picture and letter together.
        kit.add(*group, {.frame = l.frame, .id = l.id, .x = l.x, .y = 296, .size = 24, .listen = Listen::Link});
        newRetinaText({.text = l.label, .x = l.x, .y = 296, .size = 18, .parent = group.get()});
        kit.editor().storeButtons(group.get());
    }
}

} // namespace game::editor
