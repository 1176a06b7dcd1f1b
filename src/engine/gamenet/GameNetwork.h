#pragma once
// The game-network service: achievements, leaderboards and the service's own
// screens. The desktop has no such service of a phone platform, so the game
// keeps its progress locally (LocalGameNetwork) and draws those screens
// itself; tests use RecordingGameNetwork. init completes on a later frame,
// never inside the call; the game's wrapper decides when anything is asked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::gamenet {

struct InitEvent {
    bool isError = false;
};
using InitListener = std::function<void(const InitEvent&)>;
using PostListener = std::function<void()>;

// What the service knows by identifier, with the names its screens draw
// (UTF-8). Identifiers it does not list are refused.
struct CatalogueEntry {
    std::string identifier, title;
};
struct Catalogue {
    std::vector<CatalogueEntry> achievements, leaderboards;
};

class IGameNetwork {
public:
    virtual ~IGameNetwork() = default;
    virtual void setCatalogue(Catalogue catalogue) = 0;
    virtual void init(const std::string& provider, InitListener listener) = 0;
    // A score for the local player; the listener runs once it is posted.
    virtual void setHighScore(const std::string& leaderboardId, double value, PostListener listener) = 0;
    // Any percentage is passed on, even above 100.
    virtual void unlockAchievement(const std::string& identifier, double percentComplete,
                                   bool showsCompletionBanner) = 0;
    virtual void resetAchievements() = 0;
    // "leaderboards", "achievements" or "friendRequest" (with its message).
    virtual void show(const std::string& screen, const std::string& message = {}) = 0;
};

// One call as the recording provider saw it.
struct Call {
    std::string op;  // "init", "setHighScore", "unlockAchievement", "resetAchievements", "show"
    std::string identifier;  // the provider, board, achievement or screen
    double value = 0;
    bool banner = false;
    std::string message;
    bool operator==(const Call&) const = default;
};

// Records every call in order; the test completes init, and the answer
// arrives on the next frame.
class RecordingGameNetwork : public IGameNetwork {
public:
    void setCatalogue(Catalogue) override {}
    void init(const std::string& provider, InitListener listener) override;
    void setHighScore(const std::string& leaderboardId, double value, PostListener listener) override;
    void unlockAchievement(const std::string& identifier, double percentComplete, bool banner) override;
    void resetAchievements() override;
    void show(const std::string& screen, const std::string& message) override;

    // Answers every init still waiting, on the next frame.
    void completeInit(bool ok);
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    std::vector<InitListener> waiting_;
};

// The service of the current engine: the local provider unless a test put
// another in.
IGameNetwork& get();
void use(std::shared_ptr<IGameNetwork> provider);
// The recording provider, or null when another is in use.
RecordingGameNetwork* recording();

// The local provider's file in the documents directory.
inline constexpr const char* kLocalFile = "lm_gamenetwork.txt";

} // namespace engine::gamenet
