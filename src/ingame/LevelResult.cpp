/*
 * Rates a won level: it works out time bonus, gem points, total, stars and skill points, writes
 * them into the save records and collects the achievement and score reports to send. Rating does
 * this in one pass over two records, the won level's and that of episode 1 level 1, which holds
 * the counters and flags shared by the whole game. The records change in place as the steps run,
 * and later steps read what earlier ones stored. The order in run is therefore part of the result.
 */
#include "ingame/LevelResult.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "shell/ScreenServices.h"

namespace game::ingame {
namespace {

using Kind = ResultReport::Kind;

// The record a step works on: the stored one, else a blank stand-in.
class RecordRef {
public:
    // Levels count from 1. For an unknown episode or level the steps work on blank_, so the rating
    // still completes but its writes to that record are lost.
    RecordRef(EpisodeSaves& ep, const std::string& episode, int level) {
        auto* list = ep.find(episode);
        if (list && level >= 1 && level <= static_cast<int>(list->size())) {
            record_ = &(*list)[level];
        } else {
            engine::log("result: no save record for episode " + episode + " level " + std::to_string(level));
            record_ = &blank_;
        }
    }
    // record_ may point at this object's own blank_, and a copy would keep pointing into the old
    // object.
    RecordRef(const RecordRef&) = delete;
    RecordRef& operator=(const RecordRef&) = delete;
    LevelSaveRecord* operator->() { return record_; }
    LevelSaveRecord& operator*() { return *record_; }

private:
    LevelSaveRecord blank_;
    LevelSaveRecord* record_;
};

// A counter of 30 against a goal of 120 gives 25, and one past its goal gives 100. The goal must
// not be 0.
double percent(double counter, double goal) { return std::min(counter / goal * 100, 100.0); }

class Rating {
public:
    // When episode 1 level 1 itself is won, won_ and first_ refer to the same record, so a write
    // through one shows in the other.
    Rating(const WinInputs& in, GlobalSaveRecord& global, EpisodeSaves& ep)
        : in_(in), global_(global), ep_(ep), won_(ep, in.episode, in.level), first_(ep, "1", 1) {}

    // gems must come before the freezes are added, and the time bonus and gems before the total.
    // MaxStars is stored before starAchievements sums the stars, and bestScore runs before
    // highScore sums the bests. The outcome is moved out at the end, so a Rating can run only
    // once.
    WinOutcome run() {
        identify();
        dejavu();
        timeBonus();
        gems();
        lastLevels();
        counters();
        global_.skill_totemtime = global_.skill_totemtime.num() + out_.result.freezesWon;
        totalAndStars();
        skillPoints();
        won_->MaxStars = std::max({won_->MaxStars.num(), 1.0, static_cast<double>(out_.result.stars)});
        starAchievements();
        bestScore();
        if (in_.networkEnabled) highScore();
        return std::move(out_);
    }

private:
    void report(const char* name, double progress) { out_.reports.push_back({Kind::Achievement, name, progress, 0}); }

    // A once-flag is set before its report, so a report the wrapper drops is not raised again.
    void once(SaveField& flag, const char* name) {
        if (flag.num() != 0) return;
        flag = 1;
        report(name, 100);
    }

    void identify() {
        out_.result = LevelResult{};
        out_.result.episode = in_.episode;
        out_.result.level = in_.level;
    }

    void dejavu() {
        if (won_->timesWon.num() >= 50) once(won_->Achievements_17, achievement::Dejavu);
    }

    void timeBonus() {
        LevelResult& r = out_.result;
        r.allowance = allowance();
        r.remaining = r.allowance - in_.gTimer;
        // With 7.5 seconds left and skill_time 0 the multiplier is 11 and the bonus 82.5.
        r.timeBonus = r.remaining * timeMultiplier(global_.skill_time.num());
        if (r.timeBonus <= 0) r.timeBonus = 25;
        // Comes after the minimum of 25, so an escaped ghost leaves no bonus at all.
        if (in_.ghostEscaped) r.timeBonus = 0;
    }

    double allowance() const {
        if (!in_.timeBonusField || *in_.timeBonusField == "f") return kDefaultAllowance;
        if (auto n = parseSaveNumber(*in_.timeBonusField)) return *n;
        engine::log("result: par time \"" + *in_.timeBonusField + "\" is no number; 20 s taken");
        return kDefaultAllowance;
    }

    void gems() {
        for (const GemTally& slot : in_.gems) {
            if (!slot.value) continue;
            out_.result.gemPoints += *slot.value * slot.count;
            // Assigned, not added: however many slots have a value, the freezes are granted once.
            out_.result.freezesWon = in_.timeFreezeValue.value_or(0);
            won_->Achievements_19 = won_->Achievements_19.num() + slot.count;
        }
        // The relic counter is the won level's own, as stored saves hold it, so
        // its progress moves as the player goes from level to level.
        report(achievement::RelicHunter, percent(won_->Achievements_19.num(), kRelicGoal));
    }

    void lastLevels() {
        if (in_.level != 30) return;
        if (in_.episode == "1") once(won_->Achievements_7, achievement::TheAdventurer);
        if (in_.episode == "2") once(won_->Achievements_8, achievement::TheWarrior);
        if (in_.episode == "3") once(won_->Achievements_9, achievement::TheAscended);
    }

    // The counters grow only while below their goal: one that stepped past it
    // is reported at 100 once and then left alone.
    void counters() {
        // An addition of 0 still sends the current progress while the counter is below its goal.
        const auto grow = [&](SaveField& counter, double add, double goal, const char* name) {
            if (counter.num() >= goal) return;
            counter = counter.num() + add;
            report(name, percent(counter.num(), goal));
        };
        grow(first_->Achievements_15, in_.wispCount, kWispGoal, achievement::WillOWhisperer);
        grow(first_->Achievements_16, in_.spiritCount, kSpiritGoal, achievement::TheSpiritcollector);
    }

    void totalAndStars() {
        LevelResult& r = out_.result;
        r.score = in_.score;
        r.total = r.score + r.timeBonus + r.gemPoints;
        double p = in_.pointValue;
        // A zero point value would give three stars for any total from 0 up, and NaN or infinity
        // would fail the comparisons, so all of them fall back to the least value.
        if (!(std::isfinite(p) && p > 0)) {
            engine::log("result: point value " + engine::numToText(p) + " taken as 1000");
            p = kLeastPointValue;
        }
        // With a point value of 3000, a total of 1500 earns three stars and 1200 earns two. Any
        // lower total still earns one.
        r.stars = r.total >= p / 2 ? 3 : r.total >= p / 2.5 ? 2 : 1;
    }

    void skillPoints() {
        LevelResult& r = out_.result;
        // Rounds to the nearest whole point, halves up: a total of 299 gives 0, 300 gives 1 and
        // 900 gives 2.
        r.skillPointsEarned = std::floor(r.total / 600 + 0.5);
        // A negative total may round below zero; it never takes points from the save.
        if (r.skillPointsEarned >= 1) global_.skill_points = global_.skill_points.num() + r.skillPointsEarned;
    }

    // Sums the stored MaxStars of an episode; an episode without a list counts as 0.
    double starSum(const char* key) const {
        double sum = 0;
        if (const auto* list = ep_.find(key))
            for (const LevelSaveRecord& rec : *list) sum += rec.MaxStars.num();
        return sum;
    }

    void starAchievements() {
        // The goals build on each other: a full episode 2 earns nothing until episode 1 is full
        // too.
        const bool one = starSum("1") >= kStarGoal, two = starSum("2") >= kStarGoal, three = starSum("3") >= kStarGoal;
        if (one) once(first_->Achievements_10, achievement::ScytheJourneyman);
        if (one && two) once(first_->Achievements_11, achievement::ScytheArtisan);
        if (one && two && three) once(first_->Achievements_12, achievement::ScytheMaster);
    }

    void bestScore() {
        LevelResult& r = out_.result;
        // Kept before the record is overwritten, so the result can still show the old best next to
        // the new total.
        r.previousBest = won_->bestHighScore.num();
        if (r.total > r.previousBest) won_->bestHighScore = r.total;
    }

    void highScore() {
        // An episode key that is no number is reported as episode 0.
        const int episode = static_cast<int>(parseSaveNumber(in_.episode).value_or(0));
        out_.reports.push_back({Kind::HighScore, {}, getTotal_Points(ep_, in_.episode), episode});
    }

    // These are references to the caller's objects, which must outlive the Rating.
    const WinInputs& in_;
    GlobalSaveRecord& global_;
    EpisodeSaves& ep_;
    RecordRef won_, first_;
    WinOutcome out_;
};

} // namespace

// Values below 10 count as 10, so the multiplier is at least 11. The tenths are rounded: 14 gives
// 11, 15 gives 12 and 25 gives 13.
double timeMultiplier(double skillTime) { return 10 + std::floor(std::max(skillTime, 10.0) / 10 + 0.5); }

double countFromText(const std::string& text) {
    if (auto n = parseSaveNumber(text)) return *n;
    engine::log("result: gem count \"" + text + "\" is no number; 0 taken");
    return 0;
}

double getTotal_Points(const EpisodeSaves& ep, const std::string& episodeKey) {
    double sum = 0;
    if (const auto* list = ep.find(episodeKey))
        for (const LevelSaveRecord& rec : *list) sum += rec.bestHighScore.num();
    return sum;
}

// Each call adds to the skill points, freezes and counters again, so it must be made once per win.
WinOutcome rateWin(const WinInputs& in, GlobalSaveRecord& global, EpisodeSaves& ep) {
    return Rating(in, global, ep).run();
}

} // namespace game::ingame
