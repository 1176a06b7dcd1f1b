#pragma once
// The skill information pop-ups: a picture and string-table texts that explain
// one skill, over the skill screen (dimming the level behind when opened in
// one), closed through skillTap by their cross or the back key. The module
// unloads itself on close, so every pop-up starts from fresh state.
#include <string>
#include <utility>

#include "engine/display/Group.h"
#include "engine/modules/Module.h"
#include "shell/dmBitmapFont.h"

namespace game {

// The bombs pop-up's line 40 cut at its first two "=": the upper and the
// lower box's text. A line without "=" goes whole into the lower box.
std::pair<std::string, std::string> splitBombsLine(const std::string& text);

class l_infoUI : public engine::Module {
public:
    static constexpr const char* kName = "l_infoUI";

    // mode: the skill screen's ("mainMenu" or "game").
    void infoPower(const std::string& mode);
    void infoSpeed(const std::string& mode);
    void infoTime(const std::string& mode);
    void infoBombs(const std::string& mode);

    // Closes the pop-up whose close control this is, then unloads the module.
    void close(const engine::ObjRef<>& closeControl);

private:
    // The dimmer (in a level), the picture and the close control; returns the
    // pop-up group.
    engine::ObjRef<engine::Group> open(const std::string& mode, const std::string& picture, const char* closeId);
    void finish(const engine::ObjRef<engine::Group>& popup);
    engine::ObjRef<BitmapText> addText(const engine::ObjRef<engine::Group>& popup, const std::string& text,
                                       double left, double top, double w, double h);
};

} // namespace game
