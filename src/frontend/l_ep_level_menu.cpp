/*
 * Builds an episode's pages of level buttons and starts the level the player taps. newGrid
 * prepares the pager, then fills it page by page: buildPage lays out the buttons, addButton sets
 * their look from the lock and star data, and buildDot makes the page's dot. The open image
 * carries the level name as its id, and onLevelTap works from that id: it saves the player's
 * place, darkens the page, hands over the music and asks the screen switch for the level when the
 * darkening ends.
 */
#include "frontend/l_ep_level_menu.h"

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "engine/timer/Transition.h"
#include "frontend/FrontEndTaps.h"
#include "frontend/LevelLocks.h"
#include "frontend/PagerCore.h"
#include "frontend/slider_lvl.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_gameMain.h"
#include "shell/leveldata.h"
#include "shell/music.h"
#include "shell/util.h"

namespace game {
namespace {

namespace d = engine::display;

constexpr double kPagerX = 42, kPagerY = 32;
constexpr double kColumnStep = 95, kRowStep = 75, kFirstX = 9, kFirstY = 34;
constexpr double kButtonW = 78, kButtonH = 75;
constexpr double kDotSize = 18, kDotStep = 42, kDotY = 272;
constexpr int kColumns = 5;
constexpr const char* kFirstLevel = "ep_1_lvl_1";

struct StarPlace {
    double x, y, size;
};
// Offsets from the button holder's origin, with y growing downwards, so star3 at -26.5 sits
// highest.
constexpr StarPlace kStars[3] = {{20, 22, 20}, {30, -2, 21}, {20, -26.5, 21}};  // star1, star2, star3

// Episodes count from 1; a number outside the list gives an empty reference, and newGrid then
// builds nothing.
ObjRef<Group> gridGroup(int e) {
    const auto& grids = globals().levelMenu_dis;
    return e >= 1 && e <= static_cast<int>(grids.size()) ? grids[static_cast<std::size_t>(e - 1)] : ObjRef<Group>();
}

void addNumber(LevelButton& b, const ObjRef<Group>& holder, int n) {
    BitmapTextOptions o;
    o.fontName = "FONT1";
    o.text = n;
    o.charSpacing = 1;
    o.x = -31;
    o.y = -14;
    o.rWidth = 42;
    o.rHeight = 25;
    o.rFlowX = "center";
    o.rFlowY = "center";
    o.parent = holder;
    if (auto text = require<dmBitmapFont>()->newText(o)) {
        text->setColor(200, 200, 255);
        b.number = text;
    }
}

// slot is the place on the page, from 0 to 14, in rows of five: slot 7 is column 2, row 1, at x
// 199 and y 109. Both looks are created and the lock state picks which one is visible.
void addButton(const std::shared_ptr<ImageSheetEntry>& sheet, const ObjRef<Group>& page, int e, int n, int slot) {
    const double x = kFirstX + (slot % kColumns) * kColumnStep, y = kFirstY + (slot / kColumns) * kRowStep;
    auto holder = d::newGroup(page);
    holder->x = x;
    holder->y = y;
    LevelButton& b = holder->data<LevelButton>();
    b.rndBase = frameImage(sheet, "btn_lvl_on", kButtonW, kButtonH, holder);
    if (auto hl = frameImage(sheet, "btn_config_base_highlit", 38, 24, holder)) {
        hl->x = -9;
        hl->y = -11;
        b.HL = hl;
    }
    for (int i = 0; i < 3; ++i)
        if (auto star = frameImage(sheet, "star", kStars[i].size, kStars[i].size, holder)) {
            star->x = kStars[i].x;
            star->y = kStars[i].y;
            // With a MaxStars of 2, stars 0 and 1 show and star 2 stays hidden.
            star->isVisible = i < starsShown(maxStars(e, n));
            b.stars[i] = star;
        }
    addNumber(b, holder, n);
    // Goes into the page rather than the holder, so scaling the holder on a tap leaves it alone.
    auto closed = frameImage(sheet, "btn_lvl_off", kButtonW, kButtonH, page);
    if (closed) {
        closed->x = x;
        closed->y = y;
        b.closed = closed;
    }
    const bool open = levelOpen(e, n);
    if (closed) closed->isVisible = !open;
    if (b.rndBase) b.rndBase->isVisible = open;
    if (b.number) b.number->isVisible = open;
    if (b.rndBase) {
        b.rndBase->id = levelName(e, n);
        b.rndBase->props.set("iHasEvent", true);
        addTap(b.rndBase, [](engine::Event& ev) { require<l_ep_level_menu>()->onLevelTap(ev); });
    }
}

// Pages count from 1 and continue the level numbers: page 1 holds levels 1 to 15, page 2 holds 16
// to 30. The rounded area draws nothing at alpha 0 but can still be hit, so the gaps between
// buttons belong to the page too.
ObjRef<Group> buildPage(const std::shared_ptr<ImageSheetEntry>& sheet, int e, int k) {
    auto page = d::newGroup();
    auto area = d::newRoundedRect(-35, -4, 480, 225, 20, page);
    area->alpha = 0;
    area->isHitTestable = true;
    for (int slot = 0; slot < l_ep_level_menu::kPerPage; ++slot)
        addButton(sheet, page, e, l_ep_level_menu::kPerPage * (k - 1) + slot + 1, slot);
    return page;
}

// The row of dots is centred on content x 240, expressed from the pager's origin. With two pages
// the dots stand at 177 and 219, either side of 198. base and onObj are the same image, and its id
// is the page number as text.
ObjRef<Group> buildDot(const std::shared_ptr<ImageSheetEntry>& sheet, const ObjRef<Group>& grid, int k, int pages) {
    auto dot = d::newGroup(grid);
    PageDot& f = dot->data<PageDot>();
    f.base = f.onObj = frameImage(sheet, "btn_dot2", kDotSize, kDotSize, dot);
    f.offObj = frameImage(sheet, "btn_dot1", kDotSize, kDotSize, dot);
    if (f.base) f.base->id = std::to_string(k);
    if (f.offObj) f.offObj->isVisible = false;
    dot->x = 240 - kPagerX + (k - (pages + 1) / 2.0) * kDotStep;
    dot->y = kDotY - kPagerY;
    return dot;
}

void removeSpinner() {
    Globals& g = globals();
    if (!g.loading) return;
    cleanGroup(g.loading);
    g.loading.reset();
}

} // namespace

// Compares exact values, so 2.5 or 4 shows no stars, just like 0.
int starsShown(double maxStars) {
    return maxStars == 1 || maxStars == 2 || maxStars == 3 ? static_cast<int>(maxStars) : 0;
}

void l_ep_level_menu::newGrid(int episode) {
    auto grid = gridGroup(episode);
    const auto layout = leveldata::getEP_Lvl_menu_Data(episode);
    if (!grid || !layout) return;
    auto pager = require<slider_lvl>();
    // Mode and episode are set before the pager is asked for its group or given slides.
    pager->setSliderMode(2);
    pager->start(episode);
    if (auto group = pager->getSprite()) {
        grid->insert(group.get());
        group->x = kPagerX;
        group->y = kPagerY;
    }
    auto sheet = require<LG>()->getImageSheet("is_lm_front_end_ui");
    for (int k = 1; k <= layout->num_of_sliders; ++k) {
        auto page = buildPage(sheet, episode, k);
        auto dot = buildDot(sheet, grid, k, layout->num_of_sliders);
        grid->data<LevelGridFields>()._slider = std::make_shared<LevelSliderLink>();
        pager->addSlide(page, dot, episode);
        page->toBack();
        // The spinner goes as soon as the first page is in; on later pages the call finds nothing
        // to remove.
        removeSpinner();
    }
}

namespace {

// The save fields of the player's place, from the last slide request (e, s).
void rememberPlace(int level) {
    Globals& g = globals();
    if (g.g_saveData.empty()) return;
    const EpUIData place = require<slider_lvl>()->getEpUIData();
    GlobalSaveRecord& r = g.g_saveData[1];
    r.last_ep_slider = place.s;
    // The two range checks guard different fields. For e 3 and s 2, last_ep becomes the text 3,
    // and both last_ep_slider and lastSlider_ep_3 become 2; an episode out of range still updates
    // last_ep_slider.
    if (place.e >= 1 && place.e <= kSavedEpisodes) r.last_ep = std::to_string(place.e);
    r.last_complete = level;
    SaveField* pages[] = {&r.lastSlider_ep_1, &r.lastSlider_ep_2, &r.lastSlider_ep_3, &r.lastSlider_ep_4,
                          &r.lastSlider_ep_5};
    if (place.e >= 1 && place.e <= 5) *pages[place.e - 1] = place.s;
}

// A black cover of the whole visible area inside the tapped button's page.
ObjRef<engine::Rect> darkenPage(const ObjRef<Group>& page) {
    const VisibleArea v = visibleArea();
    // The page has its own offset inside the pager, so the screen corner is converted to page
    // coordinates first. Starting 100 points further left and at twice the visible size, the cover
    // reaches past the edges.
    const engine::Point corner = page->contentToLocal({v.left, v.top});
    auto overlay = d::newRect(corner.x - 100, corner.y, 2 * v.W, 2 * v.H, page);
    overlay->name = "screen_overlay";
    overlay->setFillColor(0, 0, 0);
    overlay->alpha = 0;
    return overlay;
}

// The menu loop fades out while the page darkens; the level's music follows.
void handOverMusic(const std::string& level) {
    // The fade ends 1 ms before the stream is disposed of, so the loop is silent by then. The
    // sound setting is read after the delay, and the first level is left out because the opening
    // scene before it plays its own music.
    engine::audio::get().fadeOut(kMenuLoopChannel, l_ep_level_menu::kDarkenMs - 1);
    after(l_ep_level_menu::kDarkenMs, [level] {
        Globals& g = globals();
        if (g.menuMusic) engine::audio::get().dispose(g.menuMusic);
        g.menuMusic = {};
        g.menuMusic2 = 0;
        if (soundAndMusicOn() && level != kFirstLevel) startGameMusic();
    });
}

// ep_1_lvl_12 splits into four parts and gives 12. Another number of parts, text that is no
// number, or a value outside 1 to kSavedLevels gives 0.
int levelNumber(const std::string& id) {
    const auto parts = util::split(id, "_");
    if (parts.size() != 4) return 0;
    const double n = std::atof(parts[3].c_str());
    return n >= 1 && n <= kSavedLevels ? static_cast<int>(n) : 0;
}

} // namespace

void l_ep_level_menu::onLevelTap(engine::Event& event) {
    Globals& g = globals();
    auto pager = require<slider_lvl>();
    // levelHit stays set once a level is chosen, so more taps during the 1.5 seconds of darkening
    // are ignored.
    if (pager->levelHit || !event.target) return;
    if (!takeFocus()) return;
    auto image = event.target;
    // Relies on the nesting made by addButton: image in holder, holder in page.
    auto holder = ObjRef<Group>(image->parent());
    auto page = holder ? ObjRef<Group>(holder->parent()) : ObjRef<Group>();
    if (!page) return;
    const std::string id = image->id;
    if (g.mainMenu_dis) g.mainMenu_dis->data<MainMenuFields>().canMove = true;
    playClick();
    pager->levelHit = true;
    rememberPlace(levelNumber(id));
    auto overlay = darkenPage(page);
    // Has to follow darkenPage, which adds the cover on top of the page; this lifts the tapped
    // button back above it.
    holder->toFront();
    holder->setReferencePoint(engine::ReferencePoint::Center);
    handOverMusic(id);
    g.BackButton = "game";
    // The button jumps to 0.4 above its own scale, 1.4 for a scale of 1, and shrinks back around
    // its centre.
    const double grown = holder->xScale + 0.4;
    engine::transition::from(holder, {.xScale = grown, .yScale = grown, .time = 800});
    // id is captured by value, and curLevel is set before the switch is called.
    engine::transition::to(overlay, {.alpha = 0.9, .time = kDarkenMs, .onComplete = [id](engine::DisplayObject&) {
                                         globals().curLevel = id;
                                         require<l_gameMain>()->CoreScreens("loadlevel", id);
                                     }});
    if (auto* f = fieldsOf<MainMenuFields>(g.mainMenu_dis); f && f->backButton)
        engine::transition::to(f->backButton, {.alpha = 0, .time = 600});
}

} // namespace game
