#pragma once
// What the platform reads before the entry script runs (content area, scaling,
// frame rate, image suffixes), the build switches of a shipped and of a
// developer build, and the display-scale choice.
#include <array>
#include <string>
#include <string_view>

#include "shell/Globals.h"

namespace game {

struct AppConfig {
    // In portrait terms; the game lays itself out on the landscape 480 x 320.
    int contentWidth = 320, contentHeight = 480;
    std::string scale = "letterbox";
    bool antialias = false;
    int fps = 30;
    // The platform's own larger files for fixed-size images, by display scale factor.
    std::string suffix15 = "-x15", suffix2 = "-x2";
};
inline constexpr AppConfig kConfig{};

// The build's store entries for the rate-this-app popup and the product's
// page on a social network (placeholders until the game is listed).
struct StoreSettings {
    const char* appStoreId = "000000000";
    const char* ean = "0000000000000";
    const char* androidPackage = "org.example.spiritportal";
    const char* socialPage = "https://example.org/spiritportal";
};
inline constexpr StoreSettings kStoreSettings{};

// The developer options of the command line; all off in a shipped build.
struct DeveloperOptions {
    bool dev = false;     // the tester panel and the editor button
    bool unlock = false;  // progress locks ignored
    std::string level;    // started directly 5.5 s into the run (with dev)
    std::string editor;   // opened in the editor 5.5 s into the run
    std::optional<std::uint64_t> seed;  // --seed: with dev, every level start reseeds from it
};

// The game network's achievements by the name their reporters pass (Latin-1,
// so "Déjàvu" is the bytes D E9 j E0 v u), with the identifier registered
// with the service and the title its screens draw (UTF-8).
struct AchievementSetting {
    const char* name;
    const char* identifier;
    const char* title;
};
inline constexpr std::array<AchievementSetting, 16> kAchievementSettings{{
    {"TheAdventurer", "spiritportal.achievement.TheAdventurer", "The Adventurer"},
    {"TheWarrior", "spiritportal.achievement.TheWarrior", "The Warrior"},
    {"TheAscended", "spiritportal.achievement.TheAscended", "The Ascended"},
    {"ScytheJourneyman", "spiritportal.achievement.ScytheJourneyman", "Scythe Journeyman"},
    {"ScytheArtisan", "spiritportal.achievement.ScytheArtisan", "Scythe Artisan"},
    {"ScytheMaster", "spiritportal.achievement.ScytheMaster", "Scythe Master"},
    {"MonsterHunter", "spiritportal.achievement.MonsterHunter", "Monster Hunter"},
    {"TimeLord", "spiritportal.achievement.TimeLord", "Time Lord"},
    {"WillOWhisperer", "spiritportal.achievement.WillOWhisperer", "Will-o'-Whisperer"},
    {"TheSpiritcollector", "spiritportal.achievement.TheSpiritcollector", "The Spirit Collector"},
    {"D\xE9j\xE0vu", "spiritportal.achievement.Dejavu", "D\xC3\xA9j\xC3\xA0 vu"},
    {"BadMojo", "spiritportal.achievement.BadMojo", "Bad Mojo"},
    {"RelicHunter", "spiritportal.achievement.RelicHunter", "Relic Hunter"},
    {"Shaman", "spiritportal.achievement.Shaman", "Shaman"},
    {"Swiftness", "spiritportal.achievement.Swiftness", "Swiftness"},
    {"TimeKeeper", "spiritportal.achievement.TimeKeeper", "Time Keeper"},
}};
// The leaderboards of episodes 1 to 3.
inline constexpr std::array<const char*, 3> kLeaderboardIds{
    "spiritportal.leaderboard.episode1", "spiritportal.leaderboard.episode2", "spiritportal.leaderboard.episode3"};

// Every switch as a shipped build has it, then what the options turn on.
BuildSwitches buildSwitches(const DeveloperOptions& options);

struct DisplayScale {
    std::string dis_scale;  // "" or "@15x"
    double img_scale = 1;
};

// From the horizontal content scale (points per pixel) and the device model.
// Below 0.599 takes the high-resolution art, every other scale base art, so
// img_scale always holds 1 or 0.5; the two e-reader models always take base art.
DisplayScale chooseDisplayScale(double contentScale, std::string_view model);

} // namespace game
