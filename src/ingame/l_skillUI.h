#pragma once
// The skill screen (gameSkill_dis): the unspent skill points, the power, speed
// and time tracks and the bomb stock, bought into a staging copy and written
// to the save record only by a confirm. One tap router, skillTap, serves the
// screen, the back key's FakeTaps and the close controls of the information
// pop-ups. The screen is reached from the main menu (mode "mainMenu"), over a
// paused level and between levels (both mode "game").
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/modules/Module.h"
#include "ingame/SkillStaging.h"
#include "shell/ScreenServices.h"

namespace game {

class l_skillUI : public engine::Module, public SkillUI {
public:
    static constexpr const char* kName = "l_skillUI";

    l_skillUI();

    // Builds the screen into gameSkill_dis (made when missing), "game" parks it
    // at x = -W; ends with updateStats and the next-level group hidden.
    void createUI(const std::string& mode) override;
    // Reloads the staging from the save record and redraws texts, bars and
    // pluses; the staged-state faces keep their state.
    void updateStats() override;
    void skillTap(engine::Event& event) override;

    const SkillStaging& staging() const { return staging_; }

private:
    void act(const std::string& id, const engine::ObjRef<>& control);
    void buyTrack(int track);
    void buyBombTap();
    void afterBuy(const engine::ObjRef<>& plus);
    void discard();
    void confirm();
    void reportSkillAchievements();
    void exitTap();
    void leaveToMainMenu();
    void closeIntoLevel();
    void nextLevelTap();
    void openInfo(const std::string& id, const engine::ObjRef<>& control);

    void setStagedFaces(bool staged);
    void colourPluses(const std::array<bool, 4>& white);
    bool staged() const;
    bool nextLevelShown() const;

    SkillStaging staging_;
    std::optional<double> focusClearDue_;  // when the last call's focus clear is due
};

// The fields of gameSkill_dis, null while no skill screen is built.
SkillScreenFields* skillScreen();

// Pops a control's picture: from 0.1 larger back to its scale over 240 ms,
// not restarted while it runs.
void popImage(const engine::ObjRef<>& image);

} // namespace game
