#pragma once
// Game modules: one class per module, kept in a registry by name. require()
// gives the loaded instance or builds a fresh one; unrequire() drops it so the
// next require() starts over with fresh state. A module's callbacks hold
// self() (a strong reference), so an unloaded instance lives exactly as long as
// what it scheduled, and a module may unload itself from its own handler.
// Never keep a module across a callback: ask the registry at call time.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Module : public std::enable_shared_from_this<Module> {
public:
    virtual ~Module() = default;
    // Cancels what the instance scheduled and drops its runtime listeners.
    virtual void onUnload() {}
    // Set when the module is unloaded: its operations should then do nothing.
    bool dead() const { return dead_; }
    void markDead() { dead_ = true; }

    // A strong reference for a callback to capture.
    template <class T>
    std::shared_ptr<T> selfAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    bool dead_ = false;
};

// Every module class names itself: static constexpr const char* kName = "l_gameMain";
template <class T>
concept NamedModule = std::derived_from<T, Module> && requires { T::kName; };

class ModuleRegistry {
public:
    template <NamedModule T>
    std::shared_ptr<T> require() {
        const std::string key(T::kName);
        if (auto it = loaded_.find(key); it != loaded_.end()) return std::static_pointer_cast<T>(it->second);
        declare<T>();
        auto fresh = std::make_shared<T>();
        loaded_[key] = fresh;
        return fresh;
    }
    // The loaded instance, or null (never builds one).
    template <NamedModule T>
    std::shared_ptr<T> loaded() const {
        auto it = loaded_.find(std::string(T::kName));
        return it == loaded_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    bool isLoaded(std::string_view name) const { return loaded_.count(std::string(name)) != 0; }

    // The module kinds this registry knows by name: each one declared, or
    // built once by require(). Lists of names (the teardown's) are checked
    // against it, so a name that is no module's shows up in a test.
    template <NamedModule T>
    void declare() {
        known_.emplace(T::kName);
    }
    bool knows(std::string_view name) const { return known_.count(std::string(name)) != 0; }

    // Data modules (sheet descriptors, glyph packs, shape tables) are named at
    // run time: the loaded instance of that name, else what make() builds,
    // kept unless it is null. Null too when another kind holds the name.
    template <std::derived_from<Module> T, class Make>
    std::shared_ptr<T> requireNamed(const std::string& name, Make&& make) {
        if (auto it = loaded_.find(name); it != loaded_.end()) return std::dynamic_pointer_cast<T>(it->second);
        std::shared_ptr<T> fresh = make();
        if (fresh) loaded_[name] = fresh;
        return fresh;
    }

    // Runs onUnload, marks the instance dead, erases it and clears the global
    // of that name. Always true, as the game expects.
    bool unrequire(std::string_view name);
    // Unloads every module (a fresh game context does not need this; tests and
    // shutdown do).
    void clear();

    // Called with each name unrequire() gets, loaded or not.
    void setOnUnrequire(std::function<void(std::string_view)> f) { onUnrequire_ = std::move(f); }

private:
    std::map<std::string, std::shared_ptr<Module>> loaded_;
    std::set<std::string> known_;
    std::function<void(std::string_view)> onUnrequire_;
};

// A list of module classes, for the places that name several at once (the
// teardown's): names() are their own kName constants, so none can be misspelt.
template <NamedModule... T>
struct ModuleList {
    static std::vector<std::string> names() { return {T::kName...}; }
    static void declare(ModuleRegistry& registry) { (registry.declare<T>(), ...); }
};

} // namespace engine
