/*
 * Passes scores, achievements and requests for the service's screens on to the game network. Every
 * entry first checks networkOn; after that, gamenetworkEnabled decides whether the call goes
 * through. unlockAchie and the screen requests start the service when it is off, while
 * updateHighScore and resetAllAchievements just return.
 */
#include "frontend/l_leaderboard.h"

#include "engine/core/Log.h"
#include "engine/gamenet/GameNetwork.h"
#include "engine/system/System.h"
#include "shell/Game.h"
#include "shell/config.h"

namespace game {
namespace {

namespace net = engine::gamenet;

// Compared as a number: a stored 2 is off as 0 is.
bool networkOn() {
    const Globals& g = globals();
    return !g.g_saveData.empty() && g.g_saveData[1].useGameNetwork.num() == 1;
}

// Looks the game's own name up in the settings table; an unknown name gives null.
const AchievementSetting* findAchievement(const std::string& name) {
    for (const AchievementSetting& a : kAchievementSettings)
        if (name == a.name) return &a;
    return nullptr;
}

// Lists what the service should know: every achievement, and one leaderboard per id, titled from
// "Episode 1" for index 0.
net::Catalogue catalogue() {
    net::Catalogue c;
    for (const AchievementSetting& a : kAchievementSettings) c.achievements.push_back({a.identifier, a.title});
    for (std::size_t e = 0; e < kLeaderboardIds.size(); ++e)
        c.leaderboards.push_back({kLeaderboardIds[e], "Episode " + std::to_string(e + 1)});
    return c;
}

} // namespace

void l_leaderboard::authorize() {
    Globals& g = globals();
    if (!networkOn() || engine::system::platformName() == "Android" || g.gamenetworkEnabled) return;
    // Set before the service answers: reports right after this are passed on
    // while it starts. A failed start is not retried this run.
    g.gamenetworkEnabled = true;
    // The catalogue is handed over before init, so it is in place when the service starts.
    net::get().setCatalogue(catalogue());
    net::get().init("gamecenter", [](const net::InitEvent& e) {
        engine::log(e.isError ? "Game network did not start" : "Game network started");
    });
}

void l_leaderboard::unlockAchie(const std::string& name, double progress) {
    if (!networkOn()) return;
    const AchievementSetting* row = findAchievement(name);
    // Checked before the service is started, so an unknown name neither reports nor starts
    // anything.
    if (!row) return;
    if (!globals().gamenetworkEnabled) {
        authorize();
        return;
    }
    if (progress > 1) net::get().unlockAchievement(row->identifier, progress, true);
}

void l_leaderboard::updateHighScore(int episode, double score) {
    if (!networkOn() || !globals().gamenetworkEnabled) return;
    // Keeps the index below in range: episode 1 reads entry 0, while episode 0 would wrap to a
    // huge unsigned index.
    if (episode < 1 || episode > static_cast<int>(kLeaderboardIds.size())) return;
    net::get().setHighScore(kLeaderboardIds[static_cast<std::size_t>(episode - 1)], score,
                            [] { engine::log("High score should have been posted"); });
}

// The call that starts the service shows no screen; the player has to ask again. On Android
// authorize returns without setting the flag, so this never reaches show.
void l_leaderboard::showOrStart(const std::string& screen, const std::string& message) {
    if (!networkOn()) return;
    if (globals().gamenetworkEnabled)
        net::get().show(screen, message);
    else
        authorize();
}

void l_leaderboard::getLeaderboards() { showOrStart("leaderboards", {}); }
void l_leaderboard::getAchievements() { showOrStart("achievements", {}); }
void l_leaderboard::getFriends(const std::string& message) { showOrStart("friendRequest", message); }
void l_leaderboard::getFriendsBasic() { showOrStart("friendRequest", {}); }

void l_leaderboard::resetAllAchievements() {
    if (networkOn() && globals().gamenetworkEnabled) net::get().resetAchievements();
}

} // namespace game
