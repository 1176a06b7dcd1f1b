/*
 * Shows one information pop-up over the skill screen and takes it down again. Each info method
 * runs open, then addText, then finish, in that order, because open stores the close control that
 * addText needs. Opening fades the skill screen out and closing fades it back in, with BackButton
 * in the globals following along. A tap on the close control goes to l_skillUI's skillTap, not
 * straight to close.
 */
#include "ingame/l_infoUI.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "ingame/ScreenArt.h"
#include "ingame/SkillScreenLayout.h"
#include "ingame/l_skillUI.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"

namespace game {
namespace {

namespace d = engine::display;

constexpr double kCx = 240, kCy = 160;        // the content centre
constexpr double kPicW = 330, kPicH = 193;     // the 660 x 386 picture at half size
// The picture's left and top edges: 240 - 165 = 75 and 160 - 96.5 = 63.5. Texts and the close
// control are placed from these.
constexpr double kPicLeft = kCx - kPicW / 2, kPicTop = kCy - kPicH / 2;
constexpr double kFadeMs = 20;

// On the close control: the pop-up's texts, destroyed before the pop-up.
struct InfoClose : engine::Component {
    std::vector<engine::ObjRef<>> TextGroup;
};

bool onClose(engine::Event& e) {
    require<l_skillUI>()->skillTap(e);
    return true;
}

} // namespace

// The first '=' ends the upper part and a second one ends the lower; anything after that is
// dropped. "ab=cd=ef" has them at 2 and 5, so the lower part is 5 - 2 - 1 = 2 characters, "cd".
// Without any '=' the whole text becomes the lower part.
std::pair<std::string, std::string> splitBombsLine(const std::string& text) {
    const auto first = text.find('=');
    if (first == std::string::npos) return {"", text};
    const auto second = text.find('=', first + 1);
    const auto lowerLen = second == std::string::npos ? std::string::npos : second - first - 1;
    return {text.substr(0, first), text.substr(first + 1, lowerLen)};
}

engine::ObjRef<Group> l_infoUI::open(const std::string& mode, const std::string& picture, const char* closeId) {
    const auto& view = engine::Engine::current().viewport();
    auto popup = newCleanGroup();
    popup->name = "skillInfo_dis";
    if (mode != "mainMenu") {
        // The dimming sheet takes the viewable size around the content centre, so it also covers
        // what a screen shows beyond the content area. In mode "mainMenu" it is left out.
        const double W = view.viewableWidth(), H = view.viewableHeight();
        auto dim = d::newRect(kCx - W / 2, kCy - H / 2, W, H, popup);
        dim->setFillColor(0, 0, 0);
        dim->alpha = 0.6;
    }
    const std::string file = resourceFile(picture);
    // An empty path counts as a missing picture and never reaches newImageRect; the pop-up still
    // opens with its text and close control.
    if (auto pic = file.empty() ? engine::ObjRef<engine::Image>() : d::newImageRect(file, kPicW, kPicH, popup)) {
        pic->x = kCx;
        pic->y = kCy;
    } else {
        engine::log("skill information picture missing: " + picture);
    }
    auto sheet = require<LG>()->getImageSheet("is_lm_level_ui");
    // Centred 7 inside the picture's lower right corner, at (398, 249.5). Being a direct child of
    // the pop-up matters, as close finds the pop-up through the control's parent.
    auto c = newControl(popup, closeId, kPicLeft + kPicW - 7, kPicTop + kPicH - 7, onClose);
    if (!drawFrame(sheet, "btn_config_base", 44, 44, c, 0, 0)) {
        // Without the art the control still needs its hit area.
        auto area = d::newRect(-22, -22, 44, 44, c);
        area->setFillColor(60, 60, 60);
    }
    if (auto cross = drawFrame(sheet, "btn_plus", 30, 30, c, 0, 0)) {
        cross->rotation = 45;
        cross->setFillColor(255, 0, 0);
        c->data<ControlImage>().image = cross;
    }
    drawFrame(sheet, "btn_config_base_highlit", 44, 44, c, 0, 0);
    // Attached while still empty, so that addText and close find it with findData.
    c->data<InfoClose>();
    if (auto* f = skillScreen()) f->INFOEXIT = c;
    return popup;
}

engine::ObjRef<BitmapText> l_infoUI::addText(const engine::ObjRef<Group>& popup, const std::string& text,
                                             double left, double top, double w, double h) {
    auto t = boxText(text, left, top, w, h, popup);
    auto* f = skillScreen();
    // Without a skill screen or its close control the text is still returned and shown, but it is
    // not entered in TextGroup and the order stays as it was.
    if (!t || !f || !f->INFOEXIT) return t;
    if (auto* c = f->INFOEXIT->findData<InfoClose>()) c->TextGroup.push_back(t);
    // The close control stays on top of the texts.
    f->INFOEXIT->toFront();
    return t;
}

void l_infoUI::finish(const engine::ObjRef<Group>& popup) {
    popup->toFront();
    auto& g = globals();
    // The skill screen is only faded out, not removed, so close can bring it back by fading to 1.
    fadeTo(g.gameSkill_dis, 0, kFadeMs);
    g.BackTween = false;
    g.BackButton = "skillinfo";
}

void l_infoUI::infoPower(const std::string& mode) {
    auto popup = open(mode, "info_power.png", "exitInfo");
    addText(popup, line(14), kPicLeft + 14, kPicTop + 12, 300, 38);
    finish(popup);
}

void l_infoUI::infoSpeed(const std::string& mode) {
    auto popup = open(mode, "info_speed.png", "exitInfo");
    addText(popup, line(15), kPicLeft + 14, kPicTop + 12, 300, 38);
    finish(popup);
}

void l_infoUI::infoTime(const std::string& mode) {
    auto popup = open(mode, "info_time.png", "exitInfo");
    if (auto text = addText(popup, line(16), kPicLeft + 14, kPicTop + 12, 300, 38)) {
        // Scaled alike in x and y to 290 points wide, about its own centre.
        const auto before = text->contentBounds();
        // Guards the division below when the text has no width, as an empty line may have.
        if (before.width() > 0) {
            text->xScale = text->yScale = 290 / before.width();
            const auto after = text->contentBounds();
            // Scaling may shift the centre when the text's anchor lies elsewhere, so the
            // difference between the old and new centre is added back.
            text->x += before.center().x - after.center().x;
            text->y += before.center().y - after.center().y;
        }
    }
    // The same string line is shown twice, with tops at 120 and 181.
    for (double top : {kCy - 40, kCy + 21})
        if (auto bonus = addText(popup, line(17), kCx + 68, top, 80, 28)) bonus->setColor(255, 230, 0);
    finish(popup);
}

void l_infoUI::infoBombs(const std::string& mode) {
    auto popup = open(mode, "info_bomb.png", "exitBomb");
    const auto [upper, lower] = splitBombsLine(line(40));
    addText(popup, upper, kPicLeft + 18, kPicTop + 20, 290, 38);
    addText(popup, lower, kPicLeft + 18, kPicTop + 60, 290, 38);
    finish(popup);
}

void l_infoUI::close(const engine::ObjRef<>& closeControl) {
    auto& g = globals();
    // A second close of the same control ends here, before the fade, BackButton or the unloading
    // are touched again.
    if (!closeControl || closeControl->isRemoved()) return;
    // Taken off first, so no further tap reaches the control while its pop-up is being torn down.
    closeControl->removeEventListeners("tap");
    if (auto* c = closeControl->findData<InfoClose>()) {
        for (auto& t : c->TextGroup) cleanGroup(t);
        c->TextGroup.clear();
    }
    // Read before INFOEXIT is reset: closeControl is a reference and may be bound to that very
    // field, which would leave it null afterwards.
    engine::DisplayObject* popup = closeControl->parent();
    if (auto* f = skillScreen()) f->INFOEXIT.reset();
    cleanGroup(popup);
    fadeTo(g.gameSkill_dis, 1, kFadeMs);
    // A level display means the skill screen was opened over a level, so the back button returns
    // to the game's handling; otherwise it goes back to the skill screen's own.
    if (g.level_display) {
        if (auto* f = fieldsOf<LevelDisplayFields>(g.level_display)) f->GUI_MODE = "avatar";
        g.BackButton = "game_a";
    } else {
        g.BackButton = "skills";
    }
    // The registry lets a module unload itself inside its own handler.
    require<LG>()->unrequire(kName);
}

} // namespace game
