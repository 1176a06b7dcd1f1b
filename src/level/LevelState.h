#pragma once
// The running level's state and its eight play-state lists. Lists hold weak
// references to objects the layer groups own; every walk skips the rows whose
// object has gone, so a destroyed object is simply not there.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/core/Props.h"
#include "engine/display/Group.h"
#include "engine/runtime/Event.h"
#include "shell/TNT.h"

namespace game::level {

using engine::ObjRef;

// One colour row of the wisp tally: blue, green, yellow.
struct TallyRow {
    int count = 0;
    double value = 0;
    bool operator==(const TallyRow&) const = default;
};

struct NamedRow {
    ObjRef<> obj;
    std::string name;
};

// A level-number's page of the level grid: 15 levels a page, six pages; 0 beyond.
int levelPage(int levelNumber);

class LevelState {
public:
    LevelState();

    // ---- identity ----
    void setLevel(const std::string& levelName);
    const std::string& getLevel() const { return levelName_; }
    const std::string& getEP() const { return episode_; }  // the episode as text
    int getLV() const { return levelNumber_; }

    // ---- flags and counters ----
    bool levelRunning = false;
    bool levelPaused = false;
    bool friendlyLost = false;
    bool levelStarted = false;  // set at the start's 2800 ms step
    // Raised by new and by each replay: the level's callbacks of an earlier
    // attempt find it moved on and do nothing.
    int playGeneration = 0;
    bool lvlGhostExcaped = false;  // cleared by every valued object the wiring meets
    int secondsElapsed = 0;
    int currentCam = 1;
    std::array<TallyRow, 3> wispTally{};
    double W = 480, H = 320;  // the visible extents, taken once

    // ---- lists ----
    void addTrackedObjects(const ObjRef<>& obj);
    void removeTrackedObjects(const ObjRef<>& obj);
    void removeAlltrackedObjects();
    std::vector<ObjRef<>> trackedObjects() const { return live(tracked_); }

    // Appends the reset row; the copies are taken by the level (ResetCopies).
    void appendResetRow(const ObjRef<>& obj) { reset_.push_back(obj); }
    std::vector<ObjRef<>> getResetObject() const { return live(reset_); }

    // Refuses an object whose myEvent is "DontTrack".
    void addMovingObjects(const ObjRef<>& obj, const std::string& name);
    void removeMovingObjects(const ObjRef<>& obj);
    std::size_t movingCount() const;

    void addAllMovinglist(const ObjRef<>& obj);
    void clearAllMovingList() { allMoving_.clear(); }
    std::vector<ObjRef<>> allMovingList() const { return live(allMoving_); }

    void addEmitterList(const ObjRef<>& emitter, const std::string& name);
    void removeEmitterList(const ObjRef<>& emitter);
    void removeAllEmitterList() { emitters_.clear(); }
    std::size_t emitterCount() const { return emitters_.size(); }
    std::vector<std::string> emitterNames() const;

    void forceRemoveObjects(std::variant<TimerHandle, ObjRef<>> item) { forceRemove_.push_back(std::move(item)); }

    void addDynamicSpawn(const ObjRef<>& obj) { dynamic_.push_back(obj); }
    std::size_t dynamicSpawnCount() const { return live(dynamic_).size(); }
    void clearDynamicSpawnList() { dynamic_.clear(); }
    // Takes the list, leaving it empty: what is added later waits for the next clear.
    std::vector<ObjRef<>> takeDynamicSpawns();

    // ---- spirits ----
    void addActiveSpirits(const ObjRef<>& spiritImage);
    void subActiveSpirits();
    int getActiveSpirits() const { return activeSpirits_; }
    void addSpiritlist(const ObjRef<>& spiritImage);
    void subSpiritlist(const ObjRef<>& spiritImage);
    // No value before the level start has made the list.
    std::optional<int> getPathingSpirits() const;
    void resetPathingSpirits() { pathing_ = std::vector<ObjRef<>>{}; }
    void resetActiveSpirits() { activeSpirits_ = 0; }
    bool canTimeFreeze() const;

    // ---- misc ----
    void setFocus(engine::Value v) { focus_ = std::move(v); }
    const engine::Value& getFocus() const { return focus_; }
    // The running mover's per-frame function, put there by the mover wiring.
    std::function<bool(engine::Event&)> moverFrame;
    void EventMover(bool on);

private:
    static std::vector<ObjRef<>> live(const std::vector<ObjRef<>>& rows);
    void showFreezeButton(bool shown) const;

    std::string levelName_, episode_;
    int levelNumber_ = 0;
    std::vector<ObjRef<>> tracked_, reset_, allMoving_, dynamic_;
    std::vector<NamedRow> moving_, emitters_;
    std::vector<std::variant<TimerHandle, ObjRef<>>> forceRemove_;
    std::optional<std::vector<ObjRef<>>> pathing_;
    int activeSpirits_ = 0;
    engine::Value focus_;
    engine::ListenerHandle moverListener_;
};

} // namespace game::level
