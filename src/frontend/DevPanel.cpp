// The developer panel of a tester build: editor switch, level lock, data
// reset, skill shortcuts, language picker and a save-and-quit button.
#include "engine/display/Display.h"
#include "engine/native/Alert.h"
#include "engine/native/Native.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "frontend/FrontEndTaps.h"
#include "frontend/MainMenuParts.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/SaveRecords.h"
#include "shell/dev_set_language.h"
#include "shell/dmBitmapFont.h"
#include "shell/file.h"
#include "shell/l_localization.h"
#include "shell/l_saveDataExit.h"

namespace game {
namespace {

namespace d = engine::display;
using Sheet = std::shared_ptr<ImageSheetEntry>;

constexpr engine::Color kOrange{255, 155, 33, 255}, kGrey{66, 66, 66, 255}, kGreen{0, 255, 0, 255},
    kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255};
constexpr double kPanelW = 140, kPanelH = 105, kButtonW = 55, kButtonH = 18, kRowStep = 18;
constexpr double kResetMs = 500;

// Null while there is no save record, so callers test it before use. It is looked up again on each
// call instead of being kept across taps.
GlobalSaveRecord* record() { return globals().g_saveData.empty() ? nullptr : &globals().g_saveData[1]; }

// The result may be empty, so whoever keeps a label tests it before touching it.
engine::ObjRef<> label(const engine::ObjRef<engine::Group>& parent, const std::string& text, double left,
                       double top, double w, double h, const engine::Color& c, const char* flow = "center") {
    auto t = boxText(text, left, top, w, h, parent, flow);
    if (t) t->setColor(c.r, c.g, c.b);
    return t;
}

// A wide button with its label; live buttons send their taps to the router.
engine::ObjRef<> button(const Sheet& ui, const engine::ObjRef<engine::Group>& panel, const char* id,
                        const std::string& text, const engine::Color& c, double cx, double cy, double w, bool live,
                        double labelScale = 1) {
    auto base = frameImage(ui, "btn-back-base_wideBase", w, kButtonH, panel);
    if (base) {
        base->x = cx;
        base->y = cy;
    }
    // The label's box keeps a margin inside the button and stays centred on it at any scale: a
    // width of 55 gives 47 x 14, and with labelScale 0.75 it gives 35.25 x 10.5.
    const double lw = (w - 8) * labelScale, lh = (kButtonH - 4) * labelScale;
    auto l = label(panel, text, cx - lw / 2, cy - lh / 2, lw, lh, c);
    // pulseLabel scales this text; with the reference point in the middle it swells evenly instead
    // of from a corner.
    if (l) l->setReferencePoint(engine::ReferencePoint::Center);
    if (base) {
        // The label is stored on the base because pulseLabel is handed only an object and finds
        // the text through its MenuControl data.
        base->data<MenuControl>().text = l;
        if (live) addMenuTap(base, id);
    }
    return base;
}

// The panel's top-left corner, from which the builders below work out their positions.
struct Row {
    double left, top;
    // Centre line of row n, counted from 0: with top at 4, row 0 is at 30 and row 2 at 66. Texts
    // beside a button are 14 high, hence the "- 7" where they are placed.
    double y(int n) const { return top + 26 + n * kRowStep; }
    // Buttons of the first column are centred at left + 32 and 55 wide, so they end at left + 59.5
    // and the state text starts just clear of them.
    double stateLeft() const { return left + 64; }
};

void addEditRow(const Sheet& ui, const engine::ObjRef<engine::Group>& panel, const Row& r, MainMenuFields& f) {
    Globals& g = globals();
    GlobalSaveRecord* rec = record();
    const bool editor = g.switches.useEditor;
    // Without the editor switch the saved setting is forced to 1 (off) and LoadEditor is cleared,
    // so a 0 saved earlier cannot keep the editor on.
    if (!editor) {
        if (rec) rec->edit_setting = 1;
        g.switches.LoadEditor = false;
    }
    // When the editor is unavailable the button is grey and, being not live, gets no tap listener.
    button(ui, panel, "edit", "Editor", editor ? kOrange : kGrey, r.left + 32, r.y(0), kButtonW, editor);
    const double top = r.y(0) - 7;
    f.editON = label(panel, "ON", r.stateLeft(), top, 72, 14, kGreen, "left");
    // Either text goes into editOFF, so the visibility code below treats "OFF" and "Disabled"
    // alike.
    f.editOFF = editor ? label(panel, "OFF", r.stateLeft(), top, 72, 14, kRed, "left")
                       : label(panel, "Disabled", r.stateLeft(), top, 72, 14, kGrey, "left");
    // edit_setting runs backwards: 0 is on and 1 is off. With no record the row shows off.
    const bool on = editor && rec && rec->edit_setting.num() == 0;
    if (f.editON) f.editON->isVisible = on;
    if (f.editOFF) f.editOFF->isVisible = !on;
}

void addLockRow(const Sheet& ui, const engine::ObjRef<engine::Group>& panel, const Row& r, MainMenuFields& f) {
    GlobalSaveRecord* rec = record();
    button(ui, panel, "unlockLevel", "Levels", kOrange, r.left + 32, r.y(1), kButtonW, true, 0.75);
    const double top = r.y(1) - 7;
    // Both texts are made in the same spot with one of them hidden; toggleLock then only swaps
    // their visibility and builds nothing.
    f.levelUnLock = label(panel, "UNLOCKED", r.stateLeft(), top, 72, 14, kGreen, "left");
    f.levelLock = label(panel, "LOCKED", r.stateLeft(), top, 72, 14, kRed, "left");
    const bool unlocked = rec && rec->levelLock.num() != 0;
    if (f.levelUnLock) f.levelUnLock->isVisible = unlocked;
    if (f.levelLock) f.levelLock->isVisible = !unlocked;
    // The state at build time, kept so that toggleLock can tell whether the lock now differs from
    // what the menu was built with.
    f.ORGLOCK = unlocked ? "unlocked" : "locked";
    f.RESTART = label(panel, "Restart required", r.left, r.top + kPanelH + 4, kPanelW, 14, kWhite, "left");
    if (f.RESTART) f.RESTART->isVisible = false;
}

void addExit(const Sheet& ui, const engine::ObjRef<engine::Group>& panel, const Row& r) {
    auto base = frameImage(ui, "btn_config_base", 36, 36, panel);
    // The base is what takes the tap, so without it the cross is left out too.
    if (!base) return;
    base->x = r.left + kPanelW + 22;
    base->y = r.top + 20;
    if (auto cross = frameImage(ui, "btn_plus", 28, 28, panel)) {
        cross->x = base->x;
        cross->y = base->y;
        // The plus picture turned by 45 degrees serves as the cross.
        cross->rotation = -45;
        cross->setFillColor(kRed);
        base->data<MenuControl>().myObj = cross;
    }
    addMenuTap(base, "exit");
}

} // namespace

// menu has to be the group that globals().mainMenu_dis holds, as it is when buildMainMenu calls
// this: the tap handlers find the labels again through panelFields. The black backing is added
// first so that the rest is drawn over it.
void buildDevPanel(const engine::ObjRef<engine::Group>& menu) {
    const VisibleArea v = visibleArea();
    const Row r{v.left + 4, v.top + 4};
    auto panel = d::newGroup(menu);
    auto back = d::newRect(r.left, r.top, kPanelW, kPanelH, panel);
    back->setFillColor(0, 0, 0);
    back->alpha = 190.0 / 255;
    back->setStrokeColor(50, 50, 50);
    back->strokeWidth = 4;
    label(panel, "Mode: Testing", r.left + 4, r.top + 3, kPanelW - 8, 14, kWhite);
    auto ui = require<LG>()->getImageSheet("is_lm_level_ui");
    MainMenuFields& f = menu->data<MainMenuFields>();
    addEditRow(ui, panel, r, f);
    addLockRow(ui, panel, r, f);
    button(ui, panel, "reset", "Reset", kOrange, r.left + 32, r.y(2), kButtonW, true);
    label(panel, "Reset all data", r.stateLeft(), r.y(2) - 7, 72, 14, kWhite, "left");
    button(ui, panel, "MaxSkills", "MaxSkills", kOrange, r.left + 32, r.y(3), kButtonW, true);
    button(ui, panel, "resetskills", "resetSkills", kOrange, r.left + 100, r.y(3), 65, true);
    button(ui, panel, "setLang", "Language", kOrange, r.left + 32, r.y(4), kButtonW, true);
    f.lang_txt = label(panel, require<l_localization>()->getName(), r.stateLeft(), r.y(4) - 7, 72, 14, kWhite, "left");
    addExit(ui, panel, r);
}

namespace {

// Null when the menu or its fields are absent, in which case the handlers below do nothing.
MainMenuFields* panelFields() { return fieldsOf<MainMenuFields>(globals().mainMenu_dis); }

void show(const engine::ObjRef<>& obj, bool shown) {
    if (obj) obj->isVisible = shown;
}

void setText(const engine::ObjRef<>& obj, const std::string& text) {
    // An empty reference or an object that is not a BitmapText fails the cast and is left alone.
    if (auto* t = dynamic_cast<BitmapText*>(obj.get())) t->setText(text);
}

// The transition runs from the enlarged size back to the current one: a label at scale 1 jumps to
// 1.1 and shrinks to 1 in 300 ms. Targets without a stored label are ignored.
void pulseLabel(const engine::ObjRef<>& target) {
    const auto* c = target ? target->findData<MenuControl>() : nullptr;
    if (!c || !c->text) return;
    const double s = c->text->xScale;
    engine::transition::from(c->text, {.xScale = s + 0.1, .yScale = s + 0.1, .time = 300});
}

void updateSkills() {
    if (auto skill = screenServices().skillUI.get()) skill->updateStats();
}

// The three skills are overwritten but the points are added to: with 50 points saved, MaxSkills
// leaves 3050, while resetskills, adding 0, leaves 50.
void setSkills(double value, double extraPoints) {
    GlobalSaveRecord* rec = record();
    if (!rec) return;
    rec->skill_power = value;
    rec->skill_speed = value;
    rec->skill_time = value;
    rec->skill_points = rec->skill_points.num() + extraPoints;
    updateSkills();
}

// The reset deletes the backup with the save: left alone, the next start
// would read the backup (there being no main file) and undo the reset.
void resetAllData() {
    if (auto board = screenServices().leaderboard.get()) board->resetAllAchievements();
    // The achievements' reset is sent half a second ahead of the rest. The exit request comes
    // last, after both deletes.
    after(kResetMs, [] {
        globals().resetGameData = true;
        auto f = require<file>();
        f->deleteFile(kSaveFileName);
        f->deleteFile(kSaveBackupName);
        engine::native::requestExit();
    });
}

// The labels, not the record, tell the current state, and levelLock is then written to match, 1
// meaning unlocked. On a panel built locked, the first tap unlocks and shows the restart note; the
// second locks again, equals ORGLOCK and hides it.
void toggleLock() {
    MainMenuFields* f = panelFields();
    GlobalSaveRecord* rec = record();
    if (!f || !rec) return;
    const bool wasUnlocked = f->levelUnLock && f->levelUnLock->isVisible;
    show(f->levelUnLock, !wasUnlocked);
    show(f->levelLock, wasUnlocked);
    rec->levelLock = wasUnlocked ? 0 : 1;
    show(f->RESTART, (wasUnlocked ? "locked" : "unlocked") != f->ORGLOCK);
}

// Labels, saved setting and LoadEditor change together. The saved value is inverted, so turning on
// stores 0.
void toggleEditor() {
    MainMenuFields* f = panelFields();
    GlobalSaveRecord* rec = record();
    if (!f || !rec || !globals().switches.useEditor) return;
    const bool turnOn = !(f->editON && f->editON->isVisible);
    show(f->editON, turnOn);
    show(f->editOFF, !turnOn);
    rec->edit_setting = turnOn ? 0 : 1;
    globals().switches.LoadEditor = turnOn;
}

void pickLanguage() {
    auto picker = require<dev_set_language>();
    // The fields are looked up when the pick arrives, not captured now, because the menu may have
    // gone while the table was open.
    picker->onPicked = [](int, const std::string& name) {
        MainMenuFields* f = panelFields();
        if (!f) return;
        setText(f->lang_txt, name);
        show(f->RESTART, true);
    };
    picker->createTable();
}

} // namespace

// False means the id is not one of the panel's and nothing was done. True means it was recognised,
// even if its handler found no record or fields to work on.
bool devAction(const std::string& id, const engine::ObjRef<>& target) {
    if (id == "exit") {
        // The data is saved before the exit popup is created.
        require<l_saveDataExit>()->saveAllData();
        if (auto popup = screenServices().exitGameUI.get()) popup->createUI();
    } else if (id == "reset") {
        engine::native::showAlert("OMG!", "Reset all Game data requires device restart.", {"Yes", "No Way"},
                                  [](const engine::native::AlertEvent& e) {
                                      // Button indexes count from 1, so 1 is "Yes"; "No Way" and
                                      // any action other than a click leave the data untouched.
                                      if (e.action == "clicked" && e.index == 1) resetAllData();
                                  });
    } else if (id == "unlockLevel") {
        toggleLock();
    } else if (id == "edit") {
        toggleEditor();
    } else if (id == "setLang") {
        pulseLabel(target);
        pickLanguage();
    } else if (id == "MaxSkills") {
        pulseLabel(target);
        setSkills(1000, 3000);
    } else if (id == "resetskills") {
        pulseLabel(target);
        setSkills(0, 0);
    } else {
        return false;
    }
    return true;
}

} // namespace game
