#pragma once
// The tutorial overlays of the teaching levels, in tutorial_dis: a dimmed
// screen, a panel and one or more pages with a pager, shown while the level
// is paused and closed by the player, which resumes play with slashing on.
#include <set>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"
#include "shell/ScreenServices.h"

namespace game {

class l_tutorial : public engine::Module, public Tutorial {
public:
    static constexpr const char* kName = "l_tutorial";

    void createSlashUI() override;  // two pages on slashing chains
    void createDragUI() override;   // three pages on guiding a spirit; sets lvl1Played
    void createGlassUI() override;  // one page on glass blocks
    void createCannonUI() override; // one page on cannons

    // The controls' tap listener, by tapId: "forward", "backward", "exit".
    // Always true: the tap goes no further.
    bool onTap(engine::Event& event);

    int page() const { return p_; }
    int pageCount() const { return n_; }

private:
    // tutorial_dis with its dimmer and panel; panelY is the panel's centre y.
    engine::ObjRef<engine::Group> begin(double panelY);
    engine::ObjRef<engine::Group> pageFrame(const std::string& frame, double w, double h, double x, double y);
    void finishPager(int pages, double panelY);
    void finishOnePage();
    void showPage(int page);
    void closeOverlay();

    std::set<std::string> reported_;  // missing frames, logged once
    std::vector<engine::ObjRef<>> pages_;
    engine::ObjRef<> counter_, forward_, backward_, close_;
    int n_ = 0, p_ = 1;
};

} // namespace game
