#include "frontend/l_exitGameUI.h"

#include "engine/display/Display.h"
#include "engine/native/Native.h"
#include "engine/system/System.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/cleangroup.h"
#include "shell/dmBitmapFont.h"

namespace game {
namespace {

constexpr double kPanelX = 240, kPanelY = 228, kPanelW = 230, kPanelH = 104;
constexpr double kButtonSize = 54;
constexpr int kTitleLine = 38;

// Quitting is the platform's to allow: the simulators and the devices with a
// back key (Android, the desktop) do; elsewhere the tick does nothing.
bool quitAllowed() { return engine::system::environment() == "simulator" || engine::system::hardwareKeys(); }

std::string title() {
    const auto& texts = globals().STR_;
    return texts.size() >= kTitleLine ? texts[kTitleLine - 1] : std::string();
}

void addFrame(const std::shared_ptr<ImageSheetEntry>& sheet, const ObjRef<Group>& group) {
    namespace d = engine::display;
    for (double y : {kPanelY - kPanelH / 2, kPanelY + kPanelH / 2}) {
        auto side = d::newImageRect(sheet->obj, sheet->frame("border_side"), 14, kPanelW + 16, group);
        side->rotation = 90;
        side->x = kPanelX;
        side->y = y;
    }
    auto band = d::newImageRect(sheet->obj, sheet->frame("LC_highlight"), 210, 28, group);
    band->x = kPanelX;
    band->y = kPanelY - 24;
    band->alpha = 0.45;
    auto bar = d::newImageRect(sheet->obj, sheet->frame("bar_highlight"), 200, 20, group);
    bar->x = kPanelX;
    bar->y = kPanelY - 24;
    bar->alpha = 0.25;
}

ObjRef<Group> addButton(const std::shared_ptr<ImageSheetEntry>& sheet, const ObjRef<Group>& parent, const char* id,
                        const char* icon, const engine::Color& tint, double x, double iconTurn) {
    namespace d = engine::display;
    auto button = d::newGroup(parent);
    button->id = id;
    button->x = x;
    button->y = kPanelY + 20;
    if (sheet) {
        d::newImageRect(sheet->obj, sheet->frame("btn_config_base"), kButtonSize, kButtonSize, button);
        auto mark = d::newImageRect(sheet->obj, sheet->frame(icon), 30, 30, button);
        mark->setFillColor(tint);
        mark->rotation = iconTurn;
        auto glow = d::newImageRect(sheet->obj, sheet->frame("btn_config_base_highlit"), kButtonSize, kButtonSize,
                                    button);
        glow->alpha = 0.35;
    }
    auto onTap = engine::makeListener([](engine::Event& e) {
        require<l_exitGameUI>()->onbutton(e);
        return true;
    });
    button->addEventListener("tap", onTap);
    require<LG>()->addEventListObject(button, "tap", engine::Listener{onTap, {}});
    return button;
}

} // namespace

void l_exitGameUI::createUI() {
    namespace d = engine::display;
    auto& g = globals();
    auto group = d::newGroup();
    auto panel = d::newRoundedRect(kPanelX - kPanelW / 2, kPanelY - kPanelH / 2, kPanelW, kPanelH, 10, group);
    panel->setFillColor(20, 12, 36);
    panel->alpha = 0.95;
    auto sheet = require<LG>()->getImageSheet("is_lm_level_ui");
    if (sheet) addFrame(sheet, group);
    BitmapTextOptions text;
    text.fontName = "FONT1";
    text.text = title();
    text.x = kPanelX - 100;
    text.y = kPanelY - 36;
    text.rWidth = 200;
    text.rHeight = 24;
    text.rFlowX = "center";
    text.rFlowY = "center";
    text.parent = group;
    if (auto t = require<dmBitmapFont>()->newText(text)) t->setColor(255, 155, 47);
    auto cancel = addButton(sheet, group, "cancel", "btn_plus", {255, 0, 0, 255}, kPanelX - 44, 45);
    auto check = addButton(sheet, group, "check", "check", {0, 255, 0, 255}, kPanelX + 44, 0);
    auto& controls = group->data<ExitPopupFields>();
    controls.menuButton = cancel;
    controls.replayButton = check;
    group->toFront();
    g.gameExit = group;
}

void l_exitGameUI::onbutton(const engine::Event& tap) {
    auto& g = globals();
    const std::string id = tapId(tap);
    if (id == "check") {
        if (quitAllowed()) engine::native::requestExit();
    } else if (id == "cancel" && g.gameExit) {
        g.BackButton = g.gameUI_dis ? "game_a" : "main";
        cleanGroup(g.gameExit);
        g.gameExit.reset();
    }
}

} // namespace game
