#pragma once
// What the HUD and the two result panels draw with: frames of one sheet by
// name, bitmap texts in font "FONT1" fitted to a region, string-table lines,
// the base-icon-sheen buttons, and the tap wiring every in-level control
// shares (the level's LevelGUItap, entered in the object-listener registry).
#include <memory>
#include <set>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "shell/LG.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_localization.h"

namespace game::ingame {

// Frames of one sheet. A frame the sheet lacks (or a sheet that could not be
// loaded) draws nothing: it is an invisible, still hit-testable box of the
// asked size, so a button keeps its hit area, and it is logged once.
class FrameArt {
public:
    FrameArt(const std::string& sheetName, bool forceBase = false);

    // Frame `frame` drawn at w x h, centred on (x, y) of parent.
    engine::ObjRef<> image(const std::string& frame, double w, double h, engine::Parent parent, double x = 0,
                           double y = 0);
    bool loaded() const { return sheet_ != nullptr; }

private:
    std::shared_ptr<ImageSheetEntry> sheet_;
    std::string sheetName_;
    std::set<std::string> reported_;
};


// The text of a text handle, when it is one.
void setText(const engine::ObjRef<>& text, const TextArg& value);

// Gives the control the tap id and the level's router as its tap listener,
// and enters it in the object-listener registry. The router is asked for at
// tap time: the level module may have been reloaded since.
void routeTapsToLevel(const engine::ObjRef<>& control, const std::string& id);

// A button of the in-level screens: a base with an icon and a sheen over it,
// in a group at (x, y) of parent. The base's size is its hit area.
struct Button {
    engine::ObjRef<engine::Group> group;
    engine::ObjRef<> base, icon, sheen;
};
Button configButton(FrameArt& art, engine::Parent parent, double x, double y, double baseSize, const char* icon,
                    double iconSize, bool withSheen = true);

} // namespace game::ingame
