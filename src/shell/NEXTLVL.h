#pragma once
// Builds the next level after the switch's teardown, with l_gameMain unloaded
// so that the level starts with fresh copies of every module, the switch
// included. It stays loaded itself; the switch reaches it through the registry.
#include <string>

#include "engine/modules/Module.h"

namespace game {

class NEXTLVL : public engine::Module {
public:
    static constexpr const char* kName = "NEXTLVL";
    static constexpr double kBuildDelayMs = 240;

    // Loading the module publishes LOADLEVEL as a global; its first run clears it.
    NEXTLVL();

    // Unloads l_gameMain at once and builds and starts the level 240 ms later;
    // the stage stays empty until then.
    void LOADLEVEL(const std::string& levelName);

private:
    void build(const std::string& levelName);
};

} // namespace game
