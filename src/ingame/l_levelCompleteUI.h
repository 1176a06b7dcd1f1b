#pragma once
// The level-complete panel (table LC): createUI builds gameWin_dis above the
// screen, tallyPoints rates the play, raises the records and saves, and
// tallyScore reveals the result row by row on the pausable manager, ending
// with endUI at 3.3 s.
//
// The tally belongs to the panel this module built: each step acts only while
// gameWin_dis is still that panel, and endUI cancels only the tally's own
// timers and transitions, so a tally that outlives its panel (a replay tapped
// while the panel slid in) neither animates a removed panel nor cancels the
// replayed play's clock, deaths and flights.
#include <functional>
#include <optional>
#include <vector>

#include "engine/modules/Module.h"
#include "ingame/CompletePanel.h"
#include "ingame/LevelArt.h"
#include "ingame/LevelResult.h"
#include "shell/ScreenServices.h"
#include "shell/TNT.h"

namespace game {

class l_levelCompleteUI : public engine::Module, public LevelCompleteUI {
public:
    static constexpr const char* kName = "l_levelCompleteUI";

    // A panel that still exists is destroyed first, so it never gets a
    // second set of buttons. Returns gameWin_dis at y = -H, in front.
    engine::ObjRef<engine::Group> createUI() override;
    // Rates the play (a fresh result each time), writes the first texts and
    // saves the file: the only file write of a win.
    void tallyPoints() override;
    void tallyScore() override;
    void nilLC() override;
    // Draws star n (1 to 3), unless the panel is gone or sliding.
    void spawnStar(int n);
    // Stops the tally: cancels its timers and transitions, frees the back key.
    void endUI();
    void onUnload() override;

    const ingame::LevelResult& result() const { return result_; }
    const ingame::CompletePanel& panel() const { return panel_; }

private:
    using Step = void (l_levelCompleteUI::*)();
    bool panelIsOurs() const;
    void later(double ms, Step step);
    void later(double ms, std::function<void(l_levelCompleteUI&)> act);
    double storedBest() const;
    void animate(const engine::ObjRef<>& target, engine::TransitionParams params, bool isFrom = false);
    void cancelTally();
    void flash(const engine::ObjRef<>& flashImage, const engine::ObjRef<>& label);
    void pop(const engine::ObjRef<>& target, double by, double ms);
    void sendReports(const std::vector<ingame::ResultReport>& reports);

    void flyGems();
    void holdScoreRow();
    void scoreRow();
    void timeRow();
    void star1();
    void gemRow();
    void star2();
    void skillRow();
    void star3();
    void flourish();

    ingame::CompletePanel panel_;
    ingame::LevelResult result_;
    std::vector<ingame::GemTally> gems_;  // the slots in use as the rating read them
    std::optional<double> freezeValue_;
    // The running score and gem points, kept as numbers: the texts are set
    // from them, so a glyph missing from the font cannot change a sum.
    double runningScore_ = 0, gemValue_ = 0;
    std::vector<TimerHandle> timers_;
    std::vector<TransitionHandle> transitions_;
    long run_ = 0;  // the tally a callback belongs to; bumped by every stop
};

} // namespace game
