/*
 * Builds the game-network screen once into gameNetwork_dis and handles its controls. Taps on the
 * bars and the toggle run through router to onbutton, which picks the action by id. Two kinds of
 * busy flag hold off repeated taps: ScreenBusy on the screen during the closing fade, and
 * PulseBusy on each row during its pulse. The toggle writes useGameNetwork, which the bars read
 * before they call the leaderboard module.
 */
#include "frontend/l_gameNetworkUI.h"

#include "engine/display/Display.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "frontend/ScreenChrome.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/dmBitmapFont.h"

namespace game {
namespace {

namespace d = engine::display;
namespace sys = engine::system;

constexpr int kAchievementsLine = 5, kLeaderboardsLine = 6, kOnLine = 7, kOffLine = 8;
constexpr double kBarW = 300, kBarH = 57, kToggleW = 121, kToggleH = 28;

// Set while the whole screen fades out. It is apart from PulseBusy, so a pulsing row doesn't block
// the back button.
struct ScreenBusy : engine::Component {
    bool tween = false;
};

std::string line(int number) {
    const auto& texts = globals().STR_;
    return texts.size() >= static_cast<std::size_t>(number) ? texts[number - 1] : std::string();
}

// Without save data this reads as 0, the same as switched off.
double useGameNetwork() {
    const Globals& g = globals();
    return g.g_saveData.empty() ? 0 : g.g_saveData[1].useGameNetwork.num();
}

void setUseGameNetwork(int v) {
    if (!globals().g_saveData.empty()) globals().g_saveData[1].useGameNetwork = v;
}

// Makes a text box centred on the parent's origin, moved sideways by dx.
ObjRef<BitmapText> label(const std::string& text, double w, double h, const ObjRef<Group>& parent, double dx = 0) {
    BitmapTextOptions o;
    o.fontName = "FONT1";
    o.text = text;
    o.x = dx - w / 2;
    o.y = -h / 2;
    o.rWidth = w;
    o.rHeight = h;
    o.rFlowX = "center";
    o.rFlowY = "center";
    o.parent = parent;
    return require<dmBitmapFont>()->newText(o);
}

engine::ListenerHandle router() {
    return engine::makeListener([](engine::Event& e) {
        require<l_gameNetworkUI>()->onbutton(e);
        return true;
    });
}

// The group itself takes the tap, so its images and label share one id and pulse together. The
// same listener handle is given to the display object and to LG's list. PulseBusy has to be
// attached here, since pulse refuses a control without it.
ObjRef<Group> control(const ObjRef<Group>& parent, const char* id, double x, double y) {
    auto c = d::newGroup(parent);
    c->id = id;
    c->x = x;
    c->y = y;
    const auto onTap = router();
    c->addEventListener("tap", onTap);
    require<LG>()->addEventListObject(c, "tap", engine::Listener{onTap, {}});
    c->data<PulseBusy>();
    return c;
}

// A missing sheet costs the bar its images only; the label and the tap still work.
void addBar(const ObjRef<Group>& parent, const char* id, double y, const char* icon, double iconW, int textLine) {
    auto store = require<LG>()->getImageSheet("is_lm_store");
    auto front = require<LG>()->getImageSheet("is_lm_front_end_ui");
    auto bar = control(parent, id, 240, y);
    if (store) d::newImageRect(store->obj, store->frame("bck_green"), kBarW, kBarH, bar);
    if (front) {
        // Centred at -118, the wider icon (32) ends at -102, while the label of width 214 around
        // 12 begins at -95.
        auto i = d::newImageRect(front->obj, front->frame(icon), iconW, 30, bar);
        i->x = -118;
    }
    // Centred in what the icon leaves of the bar, so a long label clears it.
    if (auto t = label(line(textLine), 214, 24, bar, 12)) t->setColor(150, 110, 190);
    if (store) {
        auto glow = d::newImageRect(store->obj, store->frame("bck_hlight"), 292, 28, bar);
        glow->y = -12;
        glow->alpha = 0.9;
    }
}

// Makes the label, its colour and the two bases follow t.on. Parts that were not created are
// skipped.
void showToggle(GameNetworkToggle& t) {
    if (auto* text = dynamic_cast<BitmapText*>(t.myText.get())) {
        text->setText(line(t.on ? kOnLine : kOffLine));
        if (t.on)
            text->setColor(0, 255, 0);
        else
            text->setColor(190, 190, 190);
    }
    if (t.colourBase) t.colourBase->isVisible = t.on;
    if (t.bnwBase) t.bnwBase->isVisible = !t.on;
}

void addToggle(const ObjRef<Group>& parent, double y) {
    auto store = require<LG>()->getImageSheet("is_lm_store");
    auto toggle = control(parent, "gamebut", 240, y);
    auto& t = toggle->data<GameNetworkToggle>();
    if (store) {
        t.colourBase = d::newImageRect(store->obj, store->frame("btn-back-base_wideBase"), kToggleW, kToggleH, toggle);
        t.bnwBase = d::newImageRect(store->obj, store->frame("btn-back-base_wideBase_bnw"), kToggleW, kToggleH, toggle);
    }
    // A little inside the frame, whose rim would cut the first and last letters.
    t.myText = label(line(kOffLine), 104, 14, toggle);
    if (store) d::newImageRect(store->obj, store->frame("btn-back-base_wide"), kToggleW - 3, kToggleH, toggle);
    // Only a stored 1 counts as on, so 2 shows as off. The label was made with the off text and
    // showToggle corrects it.
    t.on = useGameNetwork() == 1;
    showToggle(t);
}

void darkBox(const ObjRef<Group>& parent, double cx, double cy, double w, double h) {
    auto box = d::newRoundedRect(cx - w / 2, cy - h / 2, w, h, 8, parent);
    box->setFillColor(0, 0, 0);
    box->alpha = 0.45;
}

} // namespace

// The child count decides between building and showing again, so a group that has been emptied is
// built anew.
void l_gameNetworkUI::createUI() {
    Globals& g = globals();
    if (!g.gameNetwork_dis) {
        g.gameNetwork_dis = d::newGroup();
        g.gameNetwork_dis->name = "gameNetwork_dis";
    }
    if (g.gameNetwork_dis->numChildren() == 0) {
        build(g.gameNetwork_dis);
        return;
    }
    g.gameNetwork_dis->isVisible = true;
    // back leaves the screen at alpha 0, so without this a second visit would show nothing.
    g.gameNetwork_dis->alpha = 1;
}

void l_gameNetworkUI::build(const ObjRef<Group>& screen) {
    // Middle of the visible height, from which the boxes, logo, bars and toggle are placed. With
    // origin 0 and height 320 it is 160, and the logo lands at 62.
    const double centre = sys::screenOriginY() + sys::viewableHeight() / 2;
    addDarkPanel(screen);
    darkBox(screen, 240, centre - 98, 200, 92);
    // Reaches from centre - 46 to centre + 90, enclosing both bars, which together span centre -
    // 36.5 to centre + 80.5. The toggle lies below it.
    darkBox(screen, 240, centre + 22, 312, 136);
    auto back = addBackButton(screen, "back", 54, router());
    screen->data<GameNetworkFields>().backbutton = back;
    if (auto store = require<LG>()->getImageSheet("is_lm_store")) {
        auto logo = d::newImageRect(store->obj, store->frame("gameCenterLogo"), 80, 80, screen);
        logo->x = 240;
        logo->y = centre - 98;
    }
    addBar(screen, "AchieveBut", centre - 8, "cup", 23, kAchievementsLine);
    addBar(screen, "leader", centre + 52, "bars", 32, kLeaderboardsLine);
    addToggle(screen, centre + 110);
    // back does nothing on a screen without this flag.
    screen->data<ScreenBusy>();
}

void l_gameNetworkUI::onbutton(const engine::Event& tap) {
    const std::string id = tapId(tap);
    if (id == "back") {
        back();
    } else if (id == "gamebut") {
        toggle(tap.target);
    } else if (id == "leader" || id == "AchieveBut") {
        // A row still pulsing returns false, so quick repeated taps open the service's screen
        // once.
        if (!pulse(tap.target, 0.1)) return;
        const double use = useGameNetwork();
        // Both 1 and 2 pass. With 0 the row has pulsed but nothing opens.
        if (use != 1 && use != 2) return;
        if (auto lb = screenServices().leaderboard.get()) {
            if (id == "leader")
                lb->getLeaderboards();
            else
                lb->getAchievements();
        }
    }
}

// Fades this screen out while the menu fades in over the same time. The flag is raised first, so a
// second tap can't start another fade.
void l_gameNetworkUI::back() {
    Globals& g = globals();
    auto* busy = fieldsOf<ScreenBusy>(g.gameNetwork_dis);
    if (!busy || busy->tween) return;
    busy->tween = true;
    engine::TransitionParams fade;
    fade.alpha = 0;
    fade.time = kFadeMs;
    fade.onComplete = [](engine::DisplayObject& screen) {
        if (auto* b = screen.findData<ScreenBusy>()) b->tween = false;
        // The back key is handed to the main menu only when the fade has ended.
        globals().BackButton = "main";
    };
    engine::transition::to(g.gameNetwork_dis, fade);
    fadeInMenu(kFadeMs);
}

// Enlarges the control at once and lets it shrink back over kPulseMs: scale 1 with grow 0.1 jumps
// to 1.1 and returns to 1. Returns false, changing nothing, for a null control, one without the
// flag, or one still moving.
bool l_gameNetworkUI::pulse(const ObjRef<>& control, double grow) {
    auto* busy = control ? control->findData<PulseBusy>() : nullptr;
    if (!busy || busy->tween) return false;
    busy->tween = true;
    // Read only while the row is at rest. Taken during a pulse, the enlarged scale would become
    // the new resting size and the row would grow with each tap.
    const double sx = control->xScale, sy = control->yScale;
    control->xScale = sx + grow;
    control->yScale = sy + grow;
    engine::TransitionParams p;
    p.xScale = sx;
    p.yScale = sy;
    p.time = kPulseMs;
    // Each row clears its own flag, whichever row was tapped since.
    p.onComplete = [](engine::DisplayObject& row) {
        if (auto* b = row.findData<PulseBusy>()) b->tween = false;
    };
    engine::transition::to(control, p);
    return true;
}

// Flips the shown state and then brings the saved setting into line. A tap during the pulse is
// ignored, so the state changes at most once per pulse.
void l_gameNetworkUI::toggle(const ObjRef<>& control) {
    if (!pulse(control, 0.05)) return;
    auto* t = control->findData<GameNetworkToggle>();
    if (!t) return;
    t->on = !t->on;
    showToggle(*t);
    if (!t->on) {
        setUseGameNetwork(0);
    } else if (useGameNetwork() != 1) {
        // Saved before authorize is called, because authorize gives up unless the setting is
        // exactly 1. A stored 2 is replaced by 1 here as well.
        setUseGameNetwork(1);
        if (auto lb = screenServices().leaderboard.get()) lb->authorize();
    }
}

} // namespace game
