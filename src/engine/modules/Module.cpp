#include "engine/modules/Module.h"

namespace engine {

bool ModuleRegistry::unrequire(std::string_view name) {
    const std::string key(name);
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        auto instance = it->second;  // alive through its own onUnload
        loaded_.erase(it);
        instance->onUnload();
        instance->markDead();
    }
    if (onUnrequire_) onUnrequire_(key);  // name may point into the erased entry
    return true;
}

void ModuleRegistry::clear() {
    while (!loaded_.empty()) unrequire(loaded_.begin()->first);
}

} // namespace engine
