#pragma once
// What the credits and the game-network screen share: the dark panel down the
// middle of the screen with its two borders, the back button in the
// bottom-right corner of the visible area, and the main menu's fade back in.
#include "engine/runtime/Event.h"
#include "shell/Globals.h"

namespace game {

inline constexpr double kPanelLeft = 80, kPanelWidth = 320;

// The panel, as tall as the visible area, with bdr_vert on each side; returns the panel.
ObjRef<> addDarkPanel(const ObjRef<Group>& parent);

// A group with the id whose tap listener is onTap (also entered in the
// object-listener list): the base btn-back-base at size points (its hit
// area), the arrow and the square highlight on top.
ObjRef<Group> addBackButton(const ObjRef<Group>& parent, const char* id, double size,
                            const engine::ListenerHandle& onTap);

// mainMenu_dis made visible at alpha 0 and faded to 1 over ms.
void fadeInMenu(double ms);

} // namespace game
