#include "level/GearMenu.h"

#include <vector>

#include "engine/timer/Timer.h"
#include "level/LevelMarks.h"
#include "level/level.h"

namespace game::level {
namespace {

// The pending item steps, on the HUD group.
struct GearItemSteps : engine::Component {
    std::vector<engine::TimerHandle> steps;
};

GearItemSteps* freshSteps() {
    auto ui = globals().gameUI_dis;
    if (!ui) return nullptr;
    GearItemSteps& s = ui->data<GearItemSteps>();
    for (auto& t : s.steps) engine::timer::cancel(t);
    s.steps.clear();
    return &s;
}

void stepItems(level& l, bool show, double every) {
    GearItemSteps* s = freshSteps();
    LevelHudFields* hud = hudFields();
    if (!s || !hud) return;
    for (int k = 0; k < 5; ++k) {
        const int i = show ? k : 4 - k;
        auto item = hud->GEAROBJECTS[i];
        if (!item) continue;
        s->steps.push_back(plainAfter(l, every * (k + 1), [item, show](level&) {
            if (item) item->isVisible = show;
        }));
    }
}

} // namespace

void showGearItems(level& l) { stepItems(l, true, 60); }
void hideGearItems(level& l) { stepItems(l, false, 30); }

} // namespace game::level
