/*
 * Answers questions about device, language, clocks and memory for whichever engine is current. A
 * SystemState service holds the chosen profile, the locales and the wall clock offset, and its
 * constructor works out the profile and locales from the engine's configuration and the
 * environment. Getters that have an override return it when a test has set one, and otherwise fall
 * back to the state or a live reading.
 */
#include "engine/system/System.h"

#include <unistd.h>

#include <cmath>
#include <ctime>
#include <fstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/detail/Texture.h"
#include "engine/system/Locale.h"

namespace engine::system {
namespace {

// Per-engine state: the test overrides, the wall clock and the locale read once.
struct SystemState {
    explicit SystemState(Engine& engine);

    Overrides overrides;
    // Points into the static profile table, so it is not owned here.
    const DeviceProfile* profile;
    Locale ui, locale;
    double wallBaseMs;  // headless: wall ms at frame time 0
    double wallOffsetMs = 0;
};

const DeviceProfile& profileFor(const std::string& name) {
    if (const DeviceProfile* p = findProfile(name)) return *p;
    log("Unknown device profile \"" + name + "\"; using linux");
    return profiles().front();
}

SystemState::SystemState(Engine& engine)
    : profile(&profileFor(engine.config().device)),
      wallBaseMs(static_cast<double>(engine.config().wallClockStart) * 1000.0) {
    const Locale fallback{"en", "", ""};
    // A tag that parses sets both locales, and the environment is then not consulted.
    if (auto given = parseLanguageTag(engine.config().uiLanguage)) {
        ui = locale = *given;
        return;
    }
    if (!engine.config().uiLanguage.empty())
        log("Ignoring a UI language that is not a language tag");
    ui = preferredUiLocale().value_or(fallback);
    // Falls back to ui, so ui has to be set first; with neither source known both end as "en".
    locale = environmentLocale().value_or(ui);
}

SystemState& state() { return Engine::current().service<SystemState>(); }

} // namespace

Overrides& overrides() { return state().overrides; }

const DeviceProfile& profile() { return *state().profile; }
std::string platformName() { return state().overrides.platformName.value_or(profile().platformName); }
std::string model() { return state().overrides.model.value_or(profile().model); }
std::string environment() { return state().overrides.environment.value_or(profile().environment); }
bool hardwareKeys() { return profile().hardwareKeys; }
bool suspendPausesLevel() { return profile().suspendPausesLevel; }
bool desktopFileAccess(bool developerSwitches) { return system::desktopFileAccess(profile(), developerSwitches); }

double contentScaleX() { return Engine::current().viewport().contentScaleX(); }
double contentScaleY() { return Engine::current().viewport().contentScaleY(); }
double screenOriginX() { return Engine::current().viewport().screenOriginX(); }
double screenOriginY() { return Engine::current().viewport().screenOriginY(); }
double viewableWidth() { return Engine::current().viewport().viewableWidth(); }
double viewableHeight() { return Engine::current().viewport().viewableHeight(); }
double statusBarHeight() { return 0; }

std::string uiLanguage() { return state().overrides.uiLanguage.value_or(state().ui.tag()); }
std::string localeLanguage() { return state().overrides.localeLanguage.value_or(state().locale.language); }
std::string localeIdentifier() { return state().overrides.localeIdentifier.value_or(state().locale.identifier()); }

double getTimer() { return Engine::current().clock().now(); }

namespace {
// On a virtual clock the base is the configured start plus frame time: a start of 100 s and a
// frame time of 2500 give 102500 ms. Otherwise it comes from the system in whole seconds.
double wallMs() {
    SystemState& s = state();
    Engine& e = Engine::current();
    // Live the operating system's clock is the wall clock; this is its one reader.
    const double base = e.clock().isVirtual() ? s.wallBaseMs + e.clock().now()
                                              : static_cast<double>(std::time(nullptr)) * 1000.0;
    return base + s.wallOffsetMs;
}
} // namespace

// floor rounds downwards: -500 ms gives -1, where a plain cast would give 0.
std::int64_t wallSeconds() { return static_cast<std::int64_t>(std::floor(wallMs() / 1000.0)); }

void setWallSeconds(std::int64_t seconds) {
    // wallMs() already includes the old offset, so adding the difference lands on the target: at
    // 5400 ms, setting 10 s adds 4600 and the reading becomes 10000.
    state().wallOffsetMs += static_cast<double>(seconds) * 1000.0 - wallMs();
}

void advanceWallClock(double seconds) { state().wallOffsetMs += seconds * 1000.0; }

std::size_t textureMemoryUsed() {
    return state().overrides.textureMemoryUsed.value_or(Texture::totalBytes());
}

long processMemoryKB() {
    if (auto v = state().overrides.processMemoryKB) return *v;
    // statm: total and resident size in pages.
    std::ifstream in("/proc/self/statm");
    long total = 0, resident = 0;
    if (!(in >> total >> resident)) return 0;
    // With 4096-byte pages each page counts 4 KB, so 1000 resident pages give 4000.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace engine::system
