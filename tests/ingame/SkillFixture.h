#pragma once
// The game started through its entry script to the main menu, with the real
// skill screen, pop-ups and tutorials in the screen services and recording
// fakes of the rest (the menu is a stand-in group named mainMenu_dis). Taps
// go through the input's hit testing, as a player's do.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/display/Display.h"
#include "ingame/Register.h"
#include "ingame/l_skillUI.h"
#include "shell/MainTestSupport.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_gameMain.h"

namespace ingametest {

class SkillGame : public maintest::MainTest {
protected:
    explicit SkillGame(std::pair<int, int> window = {0, 0}) {
        f_ = std::make_unique<maintest::MainFixture>("linux", docs(), "en-US", window);
        auto& s = game::screenServices();
        game::registerIngame(s);
        // The skill screen's tests watch what it asks of the HUD and the game network.
        s.levelUI = game::provide<game::LevelUI, testsupport::FakeLevelUI>();
        s.leaderboard = game::provideKept<game::Leaderboard, testsupport::FakeLeaderboard>();
        f_->start();
        f_->app.advanceMs(5200);
        f_->screens.calls.clear();
        f_->screens.taps.clear();
    }

    maintest::MainFixture& f() { return *f_; }
    game::Globals& g() { return f_->g(); }
    engine::TestApp& app() { return f_->app; }
    game::GlobalSaveRecord& save() { return g().g_saveData[1]; }
    game::SkillScreenFields& screen() {
        auto* fields = game::skillScreen();
        EXPECT_NE(fields, nullptr);
        return *fields;
    }
    std::shared_ptr<game::l_skillUI> skill() { return game::require<game::l_skillUI>(); }

    // The saved skills the screen starts from; rebuilds the menu's screen.
    void setSkills(long points, long power = 0, long speed = 0, long time = 0, long bombs = 0) {
        auto& r = save();
        r.skill_points = points;
        r.skill_power = power;
        r.skill_speed = speed;
        r.skill_time = time;
        r.skill_bombs = bombs;
        skill()->updateStats();
    }

    // The main-menu screen slid in, as the menu's skills control leaves it.
    void showMenuScreen() {
        g().gameSkill_dis->x = 0;
        g().BackButton = "skills";
    }

    // A running level behind the screen: level_display with its fields, the
    // HUD with a bomb text, the back key on "game_a".
    void enterLevel() {
        g().level_display = engine::display::newGroup();
        g().level_display->name = "level_display";
        g().level_display->data<game::LevelDisplayFields>().GUI_MODE = "paused";
        g().gameUI_dis = engine::display::newGroup();
        g().gameUI_dis->isVisible = false;
        game::BitmapTextOptions o;
        o.fontName = "FONT1";
        o.text = "0";
        o.parent = g().gameUI_dis;
        g().gameUI_dis->data<game::LevelHudFields>().bombText = game::require<game::dmBitmapFont>()->newText(o);
        g().BackButton = "game_a";
        f_->setLevelUp(true);
    }
    // The pause slide-out's skills control, or the result panel's next button.
    void openInLevel(bool nextLevelMode) {
        auto main = game::require<game::l_gameMain>();
        if (nextLevelMode) {
            g().nextLevel = "ep_1_lvl_2";
            g().level_display->data<game::LevelDisplayFields>().levelWon = true;
            main->CoreScreens("showSkillUI", "avatar_nextlevel");
            screen().NLEVELGRP->isVisible = true;
            screen().BKBUTGRP->isVisible = false;
        } else {
            main->CoreScreens("showSkillUI");
        }
        app().advanceMs(700);
    }
    std::optional<std::string> guiMode() {
        auto* fields = game::fieldsOf<game::LevelDisplayFields>(g().level_display);
        return fields ? fields->GUI_MODE : std::nullopt;
    }

    // A player's tap on the centre of obj, handled in the next frame.
    void queueTap(const engine::ObjRef<>& obj) {
        ASSERT_TRUE(obj);
        const auto at = obj->contentBounds().center();
        engine::InjectedInput in;
        in.kind = engine::InjectedInput::Kind::Tap;
        in.x = at.x;
        in.y = at.y;
        app().engine().input().push(in);
    }
    // The same, then that frame.
    void tapOn(const engine::ObjRef<>& obj) {
        queueTap(obj);
        app().advanceFrames(1);
    }
    // The control of that id on the stage.
    engine::ObjRef<> byId(const std::string& id) { return engine::ObjRef<>(app().find(id)); }
    void tap(const std::string& id) {
        auto c = byId(id);
        ASSERT_TRUE(c) << id;
        tapOn(c);
    }
    void back() {
        f_->key("back");
        app().advanceFrames(1);
    }

    std::string text(const engine::ObjRef<>& obj) {
        auto* t = dynamic_cast<game::BitmapText*>(obj.get());
        return t ? t->getText() : "<none>";
    }
    bool white(int plus) { return screen().PLUS[plus]->fillColor().g == 255; }
    std::array<bool, 4> pluses() { return {white(0), white(1), white(2), white(3)}; }
    std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const auto& c : f_->screens.calls)
            if (c.starts_with("unlockAchie")) out.push_back(c);
        return out;
    }

    std::unique_ptr<maintest::MainFixture> f_;
};

} // namespace ingametest
