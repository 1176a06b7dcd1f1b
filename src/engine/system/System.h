#pragma once
// What the game may ask about the device and the run: the profile, the screen
// mapping, language and locale, clocks and memory. Values belong to the current
// engine; tests can override the device and locale values.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/system/Profile.h"

namespace engine {
class Engine;

namespace system {

// Values a test puts in place of what the profile or the environment says.
struct Overrides {
    std::optional<std::string> platformName, model, environment;
    std::optional<std::string> uiLanguage, localeLanguage, localeIdentifier;
    std::optional<std::size_t> textureMemoryUsed;
    std::optional<long> processMemoryKB;
};
Overrides& overrides();

// The current engine's device profile (--device, default "linux").
const DeviceProfile& profile();
std::string platformName();
std::string model();
std::string environment();
bool hardwareKeys();
bool suspendPausesLevel();
// Level files in the levels directory; developerSwitches = useEditor or useTester.
bool desktopFileAccess(bool developerSwitches);

// Points per pixel and the visible area, fixed at the window's first size.
double contentScaleX();
double contentScaleY();
double screenOriginX();
double screenOriginY();
double viewableWidth();
double viewableHeight();
double statusBarHeight();

// "fr-FR": --lang, else the user's preferred locale; "en" when none is known.
std::string uiLanguage();
// "fr" and "fr_FR": from --lang, else the POSIX locale variables, else the UI language.
std::string localeLanguage();
std::string localeIdentifier();

// The frame clock in ms: the same time the frame's events carry.
double getTimer();
// Whole seconds of the wall clock, which runs on while the application is
// suspended. Headless it starts at the configured reading and moves with the
// frame clock and with what tests add.
std::int64_t wallSeconds();
void setWallSeconds(std::int64_t seconds);
void advanceWallClock(double seconds);

// Bytes held by live textures.
std::size_t textureMemoryUsed();
// The process's resident memory in KB (0 when it cannot be read).
long processMemoryKB();
// Memory is freed as it goes out of use; there is nothing to collect.
inline void collectGarbage() {}

} // namespace system
} // namespace engine
