#pragma once
// The desktop's game network: the best score of each leaderboard and the
// highest percentage of each achievement, kept in lm_gamenetwork.txt in the
// documents directory, and the service's screens drawn in system-font text.
// The file is read when init completes (on the next frame); requests made
// before then are held and applied in order. Each change rewrites the file
// the safe way (temporary file, rename).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/gamenet/GameNetwork.h"

namespace engine {
class Engine;
}

namespace engine::gamenet {

class LocalGameNetwork : public IGameNetwork {
public:
    explicit LocalGameNetwork(Engine& engine);
    ~LocalGameNetwork() override;
    LocalGameNetwork(const LocalGameNetwork&) = delete;
    LocalGameNetwork& operator=(const LocalGameNetwork&) = delete;

    void setCatalogue(Catalogue catalogue) override;
    void init(const std::string& provider, InitListener listener) override;
    void setHighScore(const std::string& leaderboardId, double value, PostListener listener) override;
    void unlockAchievement(const std::string& identifier, double percentComplete, bool banner) override;
    void resetAchievements() override;
    void show(const std::string& screen, const std::string& message) override;

    bool ready() const { return ready_; }
    std::optional<double> percent(const std::string& identifier) const;
    std::optional<double> best(const std::string& leaderboardId) const;
    // The screen that is up ("gameNetworkScreen"), its close control "gameNetworkClose".
    bool screenUp() const { return screen_.alive(); }
    void closeScreen();

    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr double kBannerMs = 2000;

private:
    void whenReady(std::function<void()> request);
    void load();
    void save() const;
    const CatalogueEntry* achievement(const std::string& identifier) const;
    const CatalogueEntry* leaderboard(const std::string& identifier) const;
    void showBanner(const std::string& title);
    void keepOnTop();
    std::vector<std::string> screenLines(const std::string& screen, const std::string& message) const;

    Engine& engine_;
    Catalogue catalogue_;
    std::map<std::string, double> percents_, scores_;
    bool ready_ = false, initAsked_ = false, backHeld_ = false;
    std::vector<std::function<void()>> held_;
    ObjRef<Group> screen_, banner_;
    int hook_ = 0;
};

} // namespace engine::gamenet
