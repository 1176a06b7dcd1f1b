#pragma once
// The score board of the HUD (score text, escaped-spirit counter, gem box),
// the floating points and combo texts, and the interaction marker.
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/display/Group.h"
#include "interactions/EventSeams.h"
#include "shell/TNT.h"

namespace game {
struct ScoreBoardFields;
}

namespace game::interactions {

// The edge bars' lines in content coordinates: top y, bottom y, left x, right x.
struct EdgeBars {
    std::optional<double> top, bottom, left, right;
};
// A points text's position kept off the HUD's edge bars: at most one of the
// four corrections applies, right first, then left, bottom, top.
engine::Point keepOffEdges(engine::Point p, const EdgeBars& bars);
// The bars of gameUI_dis's BORDER, absent ones left out.
EdgeBars hudEdgeBars();

// On a floating text: cannons do not take it.
struct PointsTextMark : engine::Component {
    bool ignoreCannon = true;
};

class ScoreBoard {
public:
    explicit ScoreBoard(SeamsPtr seams) : seams_(std::move(seams)) {}

    void createScoreBoard();
    void resetScoreBoard();
    engine::ObjRef<engine::Group> getScoreBoard() const { return scoreText_; }
    void updateScoreBoard(std::optional<double> points);
    // The floating "+value" at (x, y) of level_display, and for a run length the combo text.
    void pointsText(std::optional<double> x, double y, double value, engine::Color color,
                    std::optional<int> runLength = std::nullopt);
    static void deletTxt(const engine::ObjRef<>& text);
    void reset() { scoreText_.reset(); }
    // The escape counter's number rises by 1 and the counter shows.
    void addEscape();
    // The score side of an escape, on the plain clock: 150 ms later the score
    // falls by the spirit's collected points, spiritCount by 1 and the play is
    // marked as having lost a spirit; 50 ms after that the counter rises and
    // "spiritExcape" plays. A replay in between leaves the new attempt alone.
    void spiritEscaped(double collectedValue);

    // The interaction marker: set for ms of pausable time after an interaction.
    void raiseInterAct(double ms);
    void resetInterAct();
    bool interAct() const { return interAct_; }

private:
    static ScoreBoardFields* fields();
    void comboText(int runLength);
    void buildEscapeCounter(ScoreBoardFields& f, double ox, double oy);
    void buildGemBox(ScoreBoardFields& f, double ox, double oy);

    SeamsPtr seams_;
    engine::ObjRef<engine::Group> scoreText_;
    bool interAct_ = false;
    std::optional<TimerHandle> IATimer_;
};

} // namespace game::interactions
