/*
 * Clears shared globals, either the loading spinner alone or whichever global a name stands for.
 * Game calls clearByName as a module is unloaded, so many names will have no entry.
 */
#include "shell/Globals.h"

#include "shell/fps.h"

#include <functional>
#include <map>

namespace game {

void Globals::removeLoading() {
    if (loading) loading->removeSelf();
    loading.reset();
}

bool Globals::clearByName(std::string_view name) {
    using Reset = std::function<void(Globals&)>;
    // The table is built on the first call and shared by all contexts, which is why each entry
    // takes the Globals to change instead of capturing one.
    static const std::map<std::string_view, Reset> resets = [] {
        std::map<std::string_view, Reset> m;
        for (const GroupGlobal& row : kGroupGlobals)
            m[row.name] = [field = row.field](Globals& g) { (g.*field).reset(); };
        // This only drops the reference; removeLoading also takes the spinner off the screen.
        m["loading"] = [](Globals& g) { g.loading.reset(); };
        m["performance"] = [](Globals& g) { g.performance.reset(); };
        m["menuMusic"] = [](Globals& g) { g.menuMusic.reset(); };
        m["menuMusic2"] = [](Globals& g) { g.menuMusic2 = 0; };
        m["mDelayTimer"] = [](Globals& g) { g.mDelayTimer = {}; };
        m["moverSound"] = [](Globals& g) { g.moverSound.reset(); };
        m["myMoverSnd"] = [](Globals& g) { g.myMoverSnd = {}; };
        m["levelMenu_dis"] = [](Globals& g) { g.levelMenu_dis.clear(); };
        m["STR_"] = [](Globals& g) { g.STR_.clear(); };
        m["BackButton"] = [](Globals& g) { g.BackButton.clear(); };
        m["curLevel"] = [](Globals& g) { g.curLevel.clear(); };
        m["LOADLEVEL"] = [](Globals& g) { g.LOADLEVEL = nullptr; };
        return m;
    }();
    auto it = resets.find(name);
    if (it == resets.end()) return false;
    it->second(*this);
    return true;
}

} // namespace game
