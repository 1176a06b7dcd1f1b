#pragma once
// Between the game and the game-network service: nothing reaches the service
// unless the player switched the network on (useGameNetwork exactly 1), and
// never on Android. The service is started by authorize, which sets
// gamenetworkEnabled for the rest of the run before the service answers; a
// report that finds it unset starts the service instead and is dropped. The
// start-up calls authorize, so with the network on the first reports of a run
// are not lost. Kept loaded across every screen change.
#include <string>

#include "engine/modules/Module.h"
#include "shell/ScreenServices.h"

namespace game {

class l_leaderboard : public engine::Module, public Leaderboard {
public:
    static constexpr const char* kName = "l_leaderboard";

    void authorize() override;
    // Reported with the banner when progress is above 1 (values above 100 too).
    void unlockAchie(const std::string& name, double progress) override;
    // Episode 1 to 3; only once the service was started, and never starts it.
    void updateHighScore(int episode, double score) override;
    void getLeaderboards() override;
    void getAchievements() override;
    void getFriends(const std::string& message) override;
    void getFriendsBasic() override;
    void resetAllAchievements() override;

private:
    // The service's screen when started, else authorize.
    void showOrStart(const std::string& screen, const std::string& message);
};

} // namespace game
