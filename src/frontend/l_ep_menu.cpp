/*
 * Fills the episode carousel and answers taps on its open cards. newMenu puts the pager's group
 * into epMenu_dis, then gives the pager a page from buildCard and a dot from buildDot for each
 * card number. That number, counted from 1, picks the row in kCards and becomes the id of an open
 * card's image. onCardTap reads the id back as the episode, stores it in the save data and in the
 * fields of epMenu_dis, switches the screens and slides the level pager to the remembered page.
 */
#include "frontend/l_ep_menu.h"

#include <tuple>

#include "engine/core/NumText.h"
#include "engine/display/Display.h"
#include "frontend/FrontEndTaps.h"
#include "frontend/LevelLocks.h"
#include "frontend/PagerCore.h"
#include "frontend/slider.h"
#include "frontend/slider_lvl.h"
#include "shell/Game.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_gameMain.h"

namespace game {
namespace {

namespace d = engine::display;

// What differs between cards. titleLine is a number for stringLine, colour tints the title and the
// totals alike, and comingSoon makes buildCard stop after the title.
struct CardRow {
    int titleLine;
    engine::Color colour;
    const char* frame;
    bool comingSoon;
};
// Row order is card order: card 1 reads row 0. A row left out would be filled with zeros, giving a
// card with a null frame name.
constexpr CardRow kCards[l_ep_menu::kCards] = {
    {24, {226, 247, 134, 255}, "btn-episode1", false},
    {25, {100, 100, 190, 255}, "btn-episode2", false},
    {26, {255, 255, 0, 255}, "btn-episode3", false},
    {27, {255, 255, 255, 255}, "btn-episode_soon", true},
};

constexpr double kCardSize = 224, kCardX = 240, kCardY = 140;
constexpr double kDotSize = 18, kDotStep = 42, kDotY = 282;
constexpr int kScoreLabelLine = 23;
constexpr double kTitleRadius = 285, kTitleStart = -120, kTitleScale = 0.36;

// Turns a centre and a size into the corner the options take: centre 240 with width 180 gives x =
// 150. The text is then centred inside that box both ways.
BitmapTextOptions textIn(const engine::ObjRef<engine::Group>& page, const std::string& text, double cx, double cy,
                         double w, double h) {
    BitmapTextOptions o;
    o.fontName = "FONT1";
    o.text = text;
    o.x = cx - w / 2;
    o.y = cy - h / 2;
    o.rWidth = w;
    o.rHeight = h;
    o.rFlowX = "center";
    o.rFlowY = "center";
    o.parent = page;
    return o;
}

// Draws the title bent or flat, as cardTitleShape decides. An empty line leaves the card without a
// title.
void addTitle(const engine::ObjRef<engine::Group>& page, const CardRow& row, double cardY) {
    const std::string title = stringLine(row.titleLine);
    if (title.empty()) return;
    auto font = require<dmBitmapFont>();
    // Only the curved flag is wanted here, so a width of 0 will do; the real width is known once
    // the text exists.
    if (cardTitleShape(globals().langID, title, 0).curved) {
        BitmapTextOptions o;
        o.fontName = "FONT1";
        o.text = title;
        o.charSpacing = 2;
        o.parent = page;
        auto text = font->newText(o);
        if (!text) return;
        text->setColor(row.colour.r, row.colour.g, row.colour.b);
        // The width is read before kTitleScale is applied, because the end angle is worked out
        // from the unscaled text. A title 200 wide and 10 bytes long gives 20.
        const CardTitle shape = cardTitleShape(globals().langID, title, text->width());
        text->xScale = text->yScale = kTitleScale;
        text->curvedText(kTitleRadius, kTitleStart, shape.endAngle, "up");
        text->x = kCardX;
        text->y = cardY + 18;
        return;
    }
    if (auto text = font->newText(textIn(page, title, kCardX, cardY - 88, 180, 36)))
        text->setColor(row.colour.r, row.colour.g, row.colour.b);
}

// Sums stars and best scores over the saved levels of episode e and stacks them under the star
// image. Locked episode cards get these totals too.
void addTotals(const engine::ObjRef<engine::Group>& page, const std::shared_ptr<ImageSheetEntry>& sheet, int e,
               const engine::Color& c, double cardY) {
    double stars = 0, best = 0;
    for (int n = 1; n <= kSavedLevels; ++n) {
        stars += maxStars(e, n);
        best += bestScore(e, n);
    }
    auto font = require<dmBitmapFont>();
    if (auto star = frameImage(sheet, "star", 30, 30, page)) {
        star->x = kCardX;
        star->y = cardY - 42;
    }
    // Three stars can be won per saved level, so the second number is fixed while the first grows.
    const std::string total = engine::numToText(stars) + "/" + std::to_string(3 * kSavedLevels);
    // Each entry is a text, its centre height and its box height; the width of 130 and the colour
    // are shared.
    for (const auto& [text, y, h] : {std::tuple{total, cardY - 14, 26.0},
                                     std::tuple{stringLine(kScoreLabelLine), cardY + 22, 20.0},
                                     std::tuple{engine::numToText(best), cardY + 48, 24.0}})
        if (auto t = font->newText(textIn(page, text, kCardX, y, 130, h))) t->setColor(c.r, c.g, c.b);
}

// Puts two half-transparent locks 58 either side of the card's centre, at x = 182 and x = 298.
void addLocks(const engine::ObjRef<engine::Group>& page, const std::shared_ptr<ImageSheetEntry>& sheet,
              double cardY) {
    for (double dx : {-58.0, 58.0}) {
        if (auto lock = frameImage(sheet, "naked-lock", 56, 68, page)) {
            lock->x = kCardX + dx;
            lock->y = cardY;
            lock->alpha = 0.5;
            lock->name = "naked-lock";
        }
    }
}

// card runs from 1 to kCards; 0 would read before the table. Any image whose frame can't be made
// is skipped and the rest of the page is still built.
engine::ObjRef<engine::Group> buildCard(const std::shared_ptr<ImageSheetEntry>& sheet, int card) {
    const CardRow& row = kCards[card - 1];
    const double cardY = kCardY + globals().yOffSet;
    auto page = d::newGroup();
    if (auto shadow = frameImage(sheet, "ep-drop-shadow", kCardSize + 16, kCardSize + 16, page)) {
        shadow->x = kCardX + 6;
        shadow->y = cardY + 8;
    }
    auto image = frameImage(sheet, row.frame, kCardSize, kCardSize, page);
    if (image) {
        image->x = kCardX;
        image->y = cardY;
    }
    addTitle(page, row, cardY);
    // Leaves before episodeOpen is asked, so the announcement card gets no locks, no totals and no
    // tap.
    if (row.comingSoon) return page;
    const bool open = episodeOpen(card);
    if (!open) addLocks(page, sheet, cardY);
    addTotals(page, sheet, card, row.colour, cardY);
    // The id and the listener go on together, and only on an open card, so a locked card has
    // nothing that could reach onCardTap.
    if (open && image) {
        image->id = std::to_string(card);
        addTap(image, [](engine::Event& e) { require<l_ep_menu>()->onCardTap(e); });
    }
    return page;
}

// Builds the pager dot for one card. base and onObj are the same image, which carries the card
// number as its id; offObj lies in the same place and starts hidden.
engine::ObjRef<engine::Group> buildDot(const std::shared_ptr<ImageSheetEntry>& sheet, int card) {
    auto dot = d::newGroup();
    PageDot& f = dot->data<PageDot>();
    f.base = f.onObj = frameImage(sheet, "btn_dot2", kDotSize, kDotSize, dot);
    f.offObj = frameImage(sheet, "btn_dot1", kDotSize, kDotSize, dot);
    if (f.base) f.base->id = std::to_string(card);
    if (f.offObj) f.offObj->isVisible = false;
    // Spreads the dots evenly about kCardX. With four cards the middle is 2.5, so card 1 sits at
    // 240 - 1.5 * 42 = 177 and card 4 at 303.
    dot->x = kCardX + (card - (l_ep_menu::kCards + 1) / 2.0) * kDotStep;
    dot->y = kDotY + globals().yOffSet;
    return dot;
}

} // namespace

CardTitle cardTitleShape(int langID, const std::string& title, double widthBeforeScaling) {
    // The empty test also keeps the division below from dividing by zero.
    if (title.empty() || langID == 15 || langID == 19 || langID == 23) return {};
    return {true, widthBeforeScaling / static_cast<double>(title.size())};
}

// Does nothing until epMenu_dis exists. The pager is set up and its group inserted before the
// slides are added, in rising card order.
void l_ep_menu::newMenu() {
    Globals& g = globals();
    if (!g.epMenu_dis) return;
    auto pager = require<slider>();
    pager->setSliderMode(1);
    pager->init();
    if (auto group = pager->getSprite()) {
        g.epMenu_dis->insert(group.get());
        group->alpha = 1;
    }
    auto sheet = require<LG>()->getImageSheet("is_lm_front_end_ui");
    for (int card = 1; card <= kCards; ++card) pager->addSlide(buildCard(sheet, card), buildDot(sheet, card));
}

void l_ep_menu::onCardTap(engine::Event& event) {
    Globals& g = globals();
    // An event without a target is dropped before takeFocus is called, so it can't use up the
    // focus.
    if (!event.target || !takeFocus()) return;
    playClick();
    // The click has already sounded by now; a tap during a running tween is heard but opens
    // nothing.
    if (!g.epMenu_dis || g.epMenu_dis->tween) return;
    const std::string& id = event.target->id;
    // Whole strings are compared, so "12" fails. This keeps e within 1 to 3 and the lookup in
    // pages below inside its three entries.
    if (id != "1" && id != "2" && id != "3") return;
    const int e = id[0] - '0';
    if (!g.g_saveData.empty()) g.g_saveData[1].last_ep = id;
    g.epMenu_dis->data<EpisodeMenuFields>().cEP = e;
    require<l_gameMain>()->CoreScreens("EpToLevels", e);
    double page = 1;
    if (!g.g_saveData.empty()) {
        const GlobalSaveRecord& r = g.g_saveData[1];
        const SaveField* pages[] = {&r.lastSlider_ep_1, &r.lastSlider_ep_2, &r.lastSlider_ep_3};
        page = pages[e - 1]->num();
    }
    // Only pages 1 and 2 are accepted; a stored 0 or 3 falls back to 1, and a fraction such as 1.5
    // is cut to 1.
    require<slider_lvl>()->slideTo(page >= 1 && page <= 2 ? static_cast<int>(page) : 1, pager::kOpenSpeed, e);
}

} // namespace game
