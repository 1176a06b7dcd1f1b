#pragma once
// The credits: a dark panel on which a column of headings and names drifts up
// and down without end, with a back button bottom right. From the main menu
// the back button fades back to the menu; after the last level (inGame) it
// leaves the level for the level grid. The column rides a kinematic body that
// touches nothing, so it moves only while the physics world runs.
#include <string>
#include <string_view>
#include <vector>

#include "engine/modules/Module.h"
#include "frontend/CreditsText.h"
#include "engine/runtime/Event.h"
#include "shell/ScreenServices.h"

namespace game {

class l_credits : public engine::Module, public Credits {
public:
    static constexpr const char* kName = "l_credits";
    static constexpr double kTurnY = -518, kSpeed = 15;  // points, points per second

    // Builds credits_dis, or rebuilds it when it is up: one column at y 0
    // moving up, one per-frame listener.
    void createUI(bool inGame) override;
    // "back" (from the main menu, once) or "backMenu" (after the last level).
    void onTap(engine::Event& event) override;
    void onUnload() override;

    ObjRef<Group> column() const { return column_; }
    const std::string& dir() const { return dir_; }

private:
    void buildColumn();
    void steer();
    void removeScreen();

    bool inGame_ = false;  // kept for the module's life
    bool fading_ = false;
    std::string dir_ = "up";
    ObjRef<Group> column_;
    engine::ListenerHandle frame_;
};

} // namespace game
