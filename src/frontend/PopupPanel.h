#pragma once
// The look the quit and spirit-bomb pop-ups share: a small dark rounded panel
// in the lower middle, bordered above and below, with an orange title over a
// highlight band, and round buttons of a base, an icon and a glow.
#include <memory>

#include "engine/core/Color.h"
#include "engine/runtime/Event.h"
#include "shell/Globals.h"
#include "shell/LG.h"

namespace game {

inline constexpr double kPopupX = 240, kPopupY = 228;

// A new group on the stage holding the panel and the string-table line as its title.
ObjRef<Group> newPopupPanel(int titleLine);

struct PopupButton {
    const char* id;
    const char* base;
    const char* icon;
    const char* glow;
    engine::Color tint;
    double x;
    double size;
    double iconTurn = 0;  // the cross is the plus turned by 45 degrees
};

// A button group in parent whose tap listener is onTap, entered in the
// object-listener list; without the sheet only its hit area's group.
ObjRef<Group> addPopupButton(const std::shared_ptr<ImageSheetEntry>& sheet, const ObjRef<Group>& parent,
                             const PopupButton& spec, const engine::ListenerHandle& onTap);

} // namespace game
