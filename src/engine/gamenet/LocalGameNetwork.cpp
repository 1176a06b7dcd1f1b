/*
 * Keeps scores and percentages in two maps that are loaded once and saved together. Requests pass
 * through whenReady, which holds them until the first init has loaded the file and runs them at
 * once from then on. The load has to come before the held requests, since they compare against
 * stored values and a save writes both maps whole. The catalogue must be set before init
 * completes, because the load and the reports refuse identifiers it does not list.
 */
#include "engine/gamenet/LocalGameNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextLines.h"
#include "engine/files/Files.h"
#include "engine/gamenet/LocalFile.h"
#include "engine/gamenet/detail/NextFrame.h"
#include "engine/input/Input.h"

namespace engine::gamenet {
namespace {


std::optional<std::string> filePath() { return files::pathFor(kLocalFile, files::Dir::Documents); }

void skipLine(int number, std::string_view why) {
    log(std::string(kLocalFile) + ": " + text::lineError(number, why) + ", skipped");
}

} // namespace

LocalGameNetwork::LocalGameNetwork(Engine& engine) : engine_(engine) {
    hook_ = engine_.addPhaseHook(Phase::Deferred, [this] { keepOnTop(); });
}

LocalGameNetwork::~LocalGameNetwork() {
    engine_.removePhaseHook(hook_);
    // The guard that show() installs captures this, so left in place it would call into a
    // destroyed provider on a later key.
    if (auto* input = engine_.findService<Input>()) input->keyGuard = nullptr;
}

void LocalGameNetwork::setCatalogue(Catalogue catalogue) { catalogue_ = std::move(catalogue); }

void LocalGameNetwork::init(const std::string&, InitListener listener) {
    detail::onNextFrame([this, listener = std::move(listener)] {
        // Only the first init to complete loads and releases held requests; a repeated one just
        // has its listener called.
        if (!initAsked_) {
            initAsked_ = true;
            load();
            // Set before the held requests run, so one that reaches whenReady again runs at once
            // instead of joining a list that is not drained a second time.
            ready_ = true;
            // Applied in the order they were asked, before anything asked from now on.
            std::vector<std::function<void()>> held = std::move(held_);
            held_.clear();
            for (auto& request : held) request();
        }
        if (listener) listener({.isError = false});
    });
}

void LocalGameNetwork::whenReady(std::function<void()> request) {
    if (ready_)
        request();
    else
        held_.push_back(std::move(request));
}

const CatalogueEntry* LocalGameNetwork::achievement(const std::string& identifier) const {
    return findEntry(catalogue_.achievements, identifier);
}

const CatalogueEntry* LocalGameNetwork::leaderboard(const std::string& identifier) const {
    return findEntry(catalogue_.leaderboards, identifier);
}

// Absent means nothing is recorded, which unlockAchievement tells apart from a stored 0.
std::optional<double> LocalGameNetwork::percent(const std::string& identifier) const {
    auto it = percents_.find(identifier);
    return it == percents_.end() ? std::nullopt : std::optional(it->second);
}

std::optional<double> LocalGameNetwork::best(const std::string& leaderboardId) const {
    auto it = scores_.find(leaderboardId);
    return it == scores_.end() ? std::nullopt : std::optional(it->second);
}

void LocalGameNetwork::setHighScore(const std::string& leaderboardId, double value, PostListener listener) {
    whenReady([this, leaderboardId, value, listener = std::move(listener)] {
        // A refused score does not reach its listener, while an accepted one that is no new best
        // does.
        if (!leaderboard(leaderboardId) || !std::isfinite(value)) {
            log("Game network: score for " + leaderboardId + " refused");
            return;
        }
        auto it = scores_.find(leaderboardId);
        // With a best of 500, another 500 writes nothing and 501 replaces it. The first score is
        // kept whatever its value, even a negative one.
        if (it == scores_.end() || value > it->second) {
            scores_[leaderboardId] = value;
            save();
        }
        if (listener) detail::onNextFrame(listener);
    });
}

void LocalGameNetwork::unlockAchievement(const std::string& identifier, double percentComplete, bool banner) {
    whenReady([this, identifier, percentComplete, banner] {
        const CatalogueEntry* entry = achievement(identifier);
        if (!entry || !std::isfinite(percentComplete)) {
            log("Game network: achievement report for " + identifier + " refused");
            return;
        }
        const double before = percent(identifier).value_or(0);
        // Progress never goes down: with 40 stored, a report of 25 gives 40 and returns below
        // without a save, and 150 gives 100. A first report of 0 is still recorded, which is why
        // the next line also looks in the map.
        const double after = std::max(before, std::min(percentComplete, kFullPercent));
        if (after == before && percents_.contains(identifier)) return;
        percents_[identifier] = after;
        save();
        // Needs the step from below 100 to 100, so a repeated full report shows no second banner
        // until a reset.
        if (banner && before < kFullPercent && after >= kFullPercent) showBanner(entry->title);
    });
}

void LocalGameNetwork::resetAchievements() {
    whenReady([this] {
        percents_.clear();
        save();
    });
}

// Every failure here leaves the maps as they were, and init still reports success.
void LocalGameNetwork::load() {
    const auto path = filePath();
    if (!path || !files::exists(*path)) return;
    const auto data = files::readAll(*path);
    if (!data) {
        log(std::string(kLocalFile) + ": unreadable, skipped");
        return;
    }
    if (data->size() > kMaxFileBytes) {
        log(std::string(kLocalFile) + ": over 64 KiB, skipped");
        return;
    }
    LocalFileRead read = readLocalFile(*data, catalogue_);
    if (!read.known) {
        log(std::string(kLocalFile) + ": not a game-network file, skipped");
        return;
    }
    for (const auto& [number, why] : read.skipped) skipLine(number, why);
    for (auto& [id, v] : read.records.percents) percents_[id] = v;
    for (auto& [id, v] : read.records.scores) scores_[id] = v;
}

// A failed write is only logged; the values stay in memory and the next save writes them all
// again.
void LocalGameNetwork::save() const {
    const auto path = filePath();
    if (!path) return;
    if (!files::writeAll(*path, formatLocalFile({percents_, scores_})))
        log(std::string(kLocalFile) + ": could not be written");
}

} // namespace engine::gamenet
