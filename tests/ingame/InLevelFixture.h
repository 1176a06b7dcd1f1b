#pragma once
// A level as the in-level screens find it, with the real HUD and panels in
// the screen services and recording fakes of the rest: the level's groups,
// its state on level_display (point value, par time, counts), the clock and
// a stand-in score board with five gem slots on gameUI_dis, a fresh save and
// numbered string lines ("s31" is line 31). Saves go to a private folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Display.h"
#include "ingame/Register.h"
#include "ingame/l_levelCompleteUI.h"
#include "ingame/l_levelFailUI.h"
#include "ingame/l_levelUI.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/TNT.h"
#include "shell/cleangroup.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_gameMain.h"
#include "shell/main.h"
#include "support/BackKey.h"
#include "support/FakeScreens.h"
#include "support/FreshGame.h"
#include "support/TempDir.h"

namespace ingametest {

namespace detail {
struct Docs {
    testsupport::TempDir dir;
};
} // namespace detail

class InLevel : protected detail::Docs, public testsupport::FreshGame {
public:
    explicit InLevel(engine::TestAppConfig cfg = {}) : FreshGame(withDocs(dir, cfg)) {
        game::require<game::cleangroup>();
        game::registerIngame(game::screenServices());
        fakes.install(game::screenServices());
        game::loadGameFont();
        for (int i = 1; i <= 41; ++i) g().STR_.push_back("s" + std::to_string(i));
        g().g_saveData.push_back(game::GlobalSaveRecord::fresh());
        for (int e = 1; e <= 3; ++e)
            for (int l = 1; l <= 30; ++l) g().ep_[std::to_string(e)].push_back(game::LevelSaveRecord::fresh(e, l));
        game::regenGameCore();
        level().lvlPointValue = 1000;
        level().camTimeBonus = "20";
        setLevel("2", 14);
    }

    game::LevelDisplayFields& level() { return g().level_display->data<game::LevelDisplayFields>(); }
    game::LevelSaveRecord& record() { return g().ep_["2"][14]; }
    void setLevel(const char* ep, int lv) {
        auto fake = game::require<testsupport::FakeLevel>();
        fake->ep = ep;
        fake->lv = lv;
    }
    // The HUD as the switch builds it, plus a score board stand-in.
    void buildHud() {
        game::require<game::l_levelUI>()->createlevelUI();
        auto& board = g().gameUI_dis->data<game::ScoreBoardFields>();
        game::BitmapTextOptions o;
        o.fontName = "FONT1";
        o.text = "0";
        o.x = 200;
        o.y = 10;
        o.parent = g().gameUI_dis;
        board.score_board = game::require<game::dmBitmapFont>()->newText(o);
        board.SEXCAPE = engine::display::newGroup(g().gameUI_dis);
        board.SEXCAPE->isVisible = false;
        for (int i = 0; i < 5; ++i) {
            auto slot = engine::display::newGroup();
            slot->x = 400 + 12 * i;
            slot->y = 300;
            auto& f = slot->data<game::GemSlotFields>();
            f.myIndex = i + 1;
            o.text = "0";
            o.x = -6;
            o.y = -7;
            o.rWidth = 12;
            o.rHeight = 14;
            o.parent = slot;
            f.number = game::require<game::dmBitmapFont>()->newText(o);
            board.GEMBOX[i] = slot;
        }
    }
    game::ScoreBoardFields& board() { return g().gameUI_dis->data<game::ScoreBoardFields>(); }
    // A gem of that value landed count times in slot n (1-based).
    void landGems(int n, double value, double count) {
        auto& f = board().GEMBOX[n - 1]->data<game::GemSlotFields>();
        f.myValue = value;
        f.count = count;
        board().currentNum = std::max(board().currentNum, n);
    }
    void win(double score, double gTimer = 20) {
        board().score = score;
        g().gameUI_dis->data<game::LevelClockFields>().gTimer = gTimer;
    }
    std::shared_ptr<game::l_levelCompleteUI> lc() { return game::require<game::l_levelCompleteUI>(); }
    void send(const char* command) { game::require<game::l_gameMain>()->CoreScreens(command); }
    // Manager seconds since t0 (the manager stretches every duration by 1.1).
    void advanceToManager(double t0, double managerSeconds) {
        const double target = t0 + managerSeconds * 1000 * game::TNT::speed;
        if (app.now() < target) app.advanceMs(target - app.now());
    }
    // The back key, as the shell's key listener gets it.
    void backKey() { testsupport::pressBackKey(); }
    static std::string textOf(const engine::ObjRef<>& o) {
        auto t = o.as<game::BitmapText>();
        return t ? t->getText() : "<none>";
    }

    testsupport::FakeScreens fakes;

private:
    static engine::TestAppConfig withDocs(const testsupport::TempDir& d, engine::TestAppConfig cfg) {
        cfg.documentsDir = d.path();
        return cfg;
    }
};

} // namespace ingametest
