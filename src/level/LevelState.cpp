/*
 * Keeps the level's identity, its object lists, the spirit counts and the per-frame mover checks.
 * Lists are filled through add methods that mostly refuse null or duplicate objects, and several
 * removals also drop rows whose object has gone. Spirits are counted twice: a plain active count,
 * whose fall to zero hides the freeze button, and a pathing list, whose new entries may show it.
 * Mover checks share one enterFrame listener, which is installed with the first check and taken
 * off when the last one goes.
 */
#include "level/LevelState.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/system/System.h"
#include "level/LevelDebug.h"
#include "level/LevelMarks.h"
#include "level/ObjectFields.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/util.h"

namespace game::level {
namespace {

constexpr int kLevelsPerPage = 15, kPages = 6;

template <class Row>
void eraseWhere(std::vector<Row>& rows, const std::function<bool(const Row&)>& pred) {
    rows.erase(std::remove_if(rows.begin(), rows.end(), pred), rows.end());
}

bool holds(const std::vector<ObjRef<>>& rows, const ObjRef<>& obj) {
    return std::any_of(rows.begin(), rows.end(), [&](const ObjRef<>& r) { return r && r.same(obj); });
}

bool holdsRow(const std::vector<NamedRow>& rows, const ObjRef<>& obj) {
    return std::any_of(rows.begin(), rows.end(), [&](const NamedRow& r) { return r.obj && r.obj.same(obj); });
}

} // namespace

int levelPage(int levelNumber) {
    if (levelNumber < 1 || levelNumber > kLevelsPerPage * kPages) return 0;
    // Adding 14 before the integer division rounds up: 15 gives 29 / 15 = 1, 16 gives 30 / 15 = 2,
    // and 90 gives 104 / 15 = 6.
    return (levelNumber + kLevelsPerPage - 1) / kLevelsPerPage;
}

LevelState::LevelState() {
    // The screen origin is negative where the screen is larger than the 480 by 320 content area:
    // an x origin of -44 gives W = 480 + 88 = 568.
    W = 480 + 2 * -engine::system::screenOriginX();
    H = 320 + 2 * -engine::system::screenOriginY();
}

void LevelState::setLevel(const std::string& levelName) {
    levelName_ = levelName;
    // The second part is the episode and the fourth the number: "a_2_b_7" gives episode "2" and
    // level 7. A name with too few parts leaves them empty and 0.
    const std::vector<std::string> parts = util::split(levelName, "_");
    episode_ = parts.size() > 1 ? parts[1] : std::string();
    levelNumber_ = 0;
    if (parts.size() > 3) {
        try {
            levelNumber_ = std::stoi(parts[3]);
        } catch (const std::exception&) {
            // std::stoi throws both on text without a leading number and on one too large for int;
            // either way the level number is 0.
            levelNumber_ = 0;
        }
    }
}

std::vector<ObjRef<>> LevelState::live(const std::vector<ObjRef<>>& rows) {
    std::vector<ObjRef<>> out;
    for (const ObjRef<>& r : rows)
        if (r) out.push_back(r);
    return out;
}

void LevelState::addTrackedObjects(const ObjRef<>& obj) {
    if (obj && !holds(tracked_, obj)) tracked_.push_back(obj);
    debugCounts(*this);
}

void LevelState::removeTrackedObjects(const ObjRef<>& obj) {
    // Dead rows go along with the asked one, so the list does not grow with objects that were
    // destroyed without being removed.
    eraseWhere<ObjRef<>>(tracked_, [&](const ObjRef<>& r) { return !r || r.same(obj); });
    debugCounts(*this);
}

void LevelState::removeAlltrackedObjects() {
    tracked_.clear();
    debugCounts(*this);
}

void LevelState::addMovingObjects(const ObjRef<>& obj, const std::string& name) {
    if (!obj || myEvent(*obj) == "DontTrack" || holdsRow(moving_, obj)) return;
    moving_.push_back({obj, name});
    debugCounts(*this);
}

void LevelState::removeMovingObjects(const ObjRef<>& obj) {
    eraseWhere<NamedRow>(moving_, [&](const NamedRow& r) { return !r.obj || r.obj.same(obj); });
    debugCounts(*this);
}

std::size_t LevelState::movingCount() const {
    // Rows of destroyed objects stay until the next removal, so the size of the list could be too
    // high; only living ones are counted.
    return static_cast<std::size_t>(std::count_if(moving_.begin(), moving_.end(), [](const NamedRow& r) {
        return static_cast<bool>(r.obj);
    }));
}

void LevelState::addAllMovinglist(const ObjRef<>& obj) {
    if (!obj) return;
    // No duplicate test here: an object added twice has two rows.
    allMoving_.push_back(obj);
    MotionMarks& m = obj->data<MotionMarks>();
    // Rounds halves upward, also below zero: 10.5 becomes 11 and -10.5 becomes -10, where
    // std::round would give -11.
    m.lastX = std::floor(obj->x + 0.5);
    m.lastY = std::floor(obj->y + 0.5);
}

void LevelState::addEmitterList(const ObjRef<>& emitter, const std::string& name) {
    if (emitter && !holdsRow(emitters_, emitter)) emitters_.push_back({emitter, name});
}

void LevelState::removeEmitterList(const ObjRef<>& emitter) {
    eraseWhere<NamedRow>(emitters_, [&](const NamedRow& r) { return r.obj.same(emitter); });
}

std::vector<std::string> LevelState::emitterNames() const {
    std::vector<std::string> names;
    for (const NamedRow& r : emitters_) names.push_back(r.name);
    return names;
}

std::vector<ObjRef<>> LevelState::takeDynamicSpawns() {
    std::vector<ObjRef<>> taken;
    // The caller walks its own vector, so a spawn added during that walk cannot invalidate it.
    taken.swap(dynamic_);
    return taken;
}

void LevelState::addActiveSpirits(const ObjRef<>& spiritImage) {
    // The count rises even for a null image, which addSpiritlist then ignores, so the two tallies
    // can differ.
    ++activeSpirits_;
    debugCounts(*this);
    addSpiritlist(spiritImage);
}

void LevelState::subActiveSpirits() {
    // Held at zero, so one call too many cannot make the count negative and spoil later additions.
    activeSpirits_ = std::max(0, activeSpirits_ - 1);
    debugCounts(*this);
    if (activeSpirits_ == 0) showFreezeButton(false);
}

void LevelState::addSpiritlist(const ObjRef<>& spiritImage) {
    if (!spiritImage) return;
    if (!pathing_) pathing_ = std::vector<ObjRef<>>{};
    // A spirit already listed returns here, before the button is touched.
    if (holds(*pathing_, spiritImage)) return;
    pathing_->push_back(spiritImage);
    if (canTimeFreeze()) showFreezeButton(true);
}

void LevelState::subSpiritlist(const ObjRef<>& spiritImage) {
    // A list that was not made yet stays absent, so getPathingSpirits still reports no value.
    if (pathing_) eraseWhere<ObjRef<>>(*pathing_, [&](const ObjRef<>& r) { return !r || r.same(spiritImage); });
}

std::optional<int> LevelState::getPathingSpirits() const {
    if (!pathing_) return std::nullopt;
    return static_cast<int>(live(*pathing_).size());
}

bool LevelState::canTimeFreeze() const {
    const Globals& g = globals();
    return !g.g_saveData.empty() && g.g_saveData[1].skill_totemtime.num() > 0;
}

void LevelState::showFreezeButton(bool shown) const {
    if (auto button = control(globals().gameUI_dis, &LevelHudFields::timefreeze_dis)) button->isVisible = shown;
}

void LevelState::clearForceRemoveList() {
    for (auto& item : forceRemove_) {
        // An entry is either a timer to cancel or an object to remove; the object may have gone
        // already, hence its test.
        if (auto* timer = std::get_if<TimerHandle>(&item)) timer->cancel();
        else if (auto& obj = std::get<ObjRef<>>(item)) obj->removeSelf();
    }
    forceRemove_.clear();
}

void LevelState::EventMover(bool on) {
    auto& runtime = engine::Engine::current().runtime();
    // Switching off also forgets all the checks, so switching on again does nothing until a check
    // is added.
    if (!on) moverChecks_->clear();
    if (on && !moverListener_ && !moverChecks_->empty()) {
        // The listener holds the list weakly: the runtime may keep the listener, but that does not
        // keep the checks alive, and a frame after their end does nothing.
        moverListener_ = engine::makeListener([weak = std::weak_ptr<MoverChecks>(moverChecks_)](engine::Event&) {
            auto live = weak.lock();
            if (!live) return false;
            // A check may stop itself or add another: run the ones standing now.
            const MoverChecks checks = *live;
            // Because the walk uses a copy, a check stopped by an earlier one in the same frame is
            // still in it; this test against the real list keeps it from running.
            const auto standing = [&live](const ObjRef<>& o) {
                return std::any_of(live->begin(), live->end(), [&o](const auto& row) { return row.first.get() == o.get(); });
            };
            for (const auto& [obj, check] : checks)
                if (obj && standing(obj)) check();
            return false;
        });
        runtime.addEventListener("enterFrame", moverListener_);
    } else if (!on && moverListener_) {
        runtime.removeEventListener("enterFrame", moverListener_);
        moverListener_.reset();
    }
}

void LevelState::addMoverCheck(const ObjRef<>& obj, std::function<void()> check) {
    // Removing the old row first leaves one check per object. If that empties the list, the
    // listener comes off, and EventMover(true) below puts a new one on.
    stopMoverCheck(obj.get());
    moverChecks_->emplace_back(obj, std::move(check));
    EventMover(true);
}

bool LevelState::hasMoverCheck(const engine::DisplayObject* obj) const {
    return std::any_of(moverChecks_->begin(), moverChecks_->end(), [obj](const auto& row) { return row.first.get() == obj; });
}

void LevelState::stopMoverCheck(const engine::DisplayObject* obj) {
    std::erase_if(*moverChecks_, [obj](const auto& row) { return !row.first || row.first.get() == obj; });
    if (moverChecks_->empty()) EventMover(false);
}

} // namespace game::level
