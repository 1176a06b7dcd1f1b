/*
 * Builds the volume box and colours its dots to show the level. createUI makes the panel, the icon
 * and the dots, stores the group in vol_dis and paints it from the current master volume.
 * paintVolumeDots finds the dots through vol_dis, so it can be called again whenever the level
 * changes.
 */
#include "frontend/l_volUI.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "shell/Game.h"
#include "shell/LG.h"

namespace game {
namespace {

constexpr double kBoxX = 240, kBoxY = 50, kBoxW = 160, kBoxH = 60;
constexpr double kDotSize = 12, kDotStep = 14;
const engine::Color kLit{154, 198, 88, 255};
const engine::Color kUnlit{255, 255, 255, 255};

void addDots(const std::shared_ptr<ImageSheetEntry>& sheet, VolBox& box) {
    namespace d = engine::display;
    auto icon = d::newImageRect(sheet->obj, sheet->frame("btn_sound"), 22, 22, box.dotGroup);
    icon->x = kBoxX;
    icon->y = kBoxY - 13;
    // Dot 10 is leftmost, so dot n sits (n - 1) steps left of the rightmost place.
    const double rightmost = kBoxX + kDotStep * (kVolumeDots - 1) / 2.0;
    for (int n = 1; n <= kVolumeDots; ++n) {
        auto dot = d::newImageRect(sheet->obj, sheet->frame("vol"), kDotSize, kDotSize, box.dotGroup);
        dot->x = rightmost - (n - 1) * kDotStep;
        dot->y = kBoxY + 12;
        box.dots.push_back(dot);
    }
}

} // namespace

// Lights dots 1 to lit, counted from the right. Without a box it does nothing.
void l_volUI::paintVolumeDots(int lit) {
    auto& g = globals();
    if (!g.vol_dis) return;
    VolBox* box = g.vol_dis->findData<VolBox>();
    if (!box) return;
    // All dots are cleared first, so a lower level also puts out those lit before.
    for (int n = 1; n <= static_cast<int>(box->dots.size()); ++n)
        if (auto& dot = box->dots[n - 1]) dot->setFillColor(kUnlit);
    // A level above the number of dots lights them all; 0 or less lights none.
    for (int n = 1; n <= std::min(lit, static_cast<int>(box->dots.size())); ++n)
        if (auto& dot = box->dots[n - 1]) dot->setFillColor(kLit);
}

void l_volUI::createUI() {
    namespace d = engine::display;
    auto& g = globals();
    auto group = d::newGroup();
    auto panel = d::newRoundedRect(kBoxX - kBoxW / 2, kBoxY - kBoxH / 2, kBoxW, kBoxH, 8, group);
    panel->setFillColor(20, 12, 36);
    panel->alpha = 0.95;
    panel->setStrokeColor(69, 42, 108);
    panel->strokeWidth = 2;
    VolBox& box = group->data<VolBox>();
    box.dotGroup = d::newGroup(group);
    // Without the sheet the box stays empty, and painting it has no effect.
    if (auto sheet = require<LG>()->getImageSheet("is_lm_level_ui")) addDots(sheet, box);
    // The box starts invisible; nothing in this method shows it.
    group->alpha = 0;
    group->toFront();
    // Has to come before the painting, which reads the dots from vol_dis.
    g.vol_dis = group;
    paintVolumeDots(litDots(engine::audio::get().getMasterVolume()));
}

} // namespace game
