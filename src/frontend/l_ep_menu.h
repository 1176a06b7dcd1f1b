#pragma once
// The episode carousel: four cards on the episode pager, half a visible width
// apart, the card in place in the middle of the screen. Episode cards show
// their title, stars out of the stars possible and the sum of the best
// scores; a card the player has not earned shows locks and takes no taps; the
// fourth announces further episodes. A tap on an open card brings that
// episode's grid down at its remembered page. Unloaded at every teardown.
#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"
#include "shell/ScreenServices.h"

namespace game {

class l_ep_menu : public engine::Module, public EpisodeMenu {
public:
    static constexpr const char* kName = "l_ep_menu";
    static constexpr int kCards = 4;

    // Builds the carousel into epMenu_dis.
    void newMenu() override;
    // The tap of an open card (its id is the episode).
    void onCardTap(engine::Event& event);
};

// The card title's shape: flat for Arabic, Hebrew and Thai, otherwise bent
// along a circle whose end angle is the title's width divided by its length
// in bytes. Nothing for an empty title.
struct CardTitle {
    bool curved = false;
    double endAngle = 0;
};
CardTitle cardTitleShape(int langID, const std::string& title, double widthBeforeScaling);

} // namespace game
