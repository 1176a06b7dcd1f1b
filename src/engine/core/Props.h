/*
 * Keeps values of a few fixed types under string keys and reads them back by the type the caller
 * expects. Typed reads go through find and then get, so a missing key and a value of another type
 * look the same: nullopt, or the fallback.
 */
#pragma once
// The small property bag for the rare game field that has no typed home.
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/ObjRef.h"

namespace engine {

using Value = std::variant<std::monostate, bool, double, std::string, ObjRef<>, Color>;

class Props {
public:
    void set(const std::string& key, Value v) { values_[key] = std::move(v); }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void erase(const std::string& key) { values_.erase(key); }
    void clear() { values_.clear(); }
    bool empty() const { return values_.empty(); }

    // The pointer leads into the map: erasing the key or clearing the bag leaves it dangling.
    const Value* find(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    template <class T>
    std::optional<T> get(const std::string& key) const {
        const Value* v = find(key);
        if (!v) return std::nullopt;
        // Nothing is converted: a key holding true gives nullopt for double, so number returns its
        // fallback.
        if (const T* t = std::get_if<T>(v)) return *t;
        return std::nullopt;
    }
    double number(const std::string& key, double fallback = 0) const {
        return get<double>(key).value_or(fallback);
    }
    std::string text(const std::string& key, const std::string& fallback = {}) const {
        return get<std::string>(key).value_or(fallback);
    }
    bool flag(const std::string& key) const { return get<bool>(key).value_or(false); }

private:
    std::unordered_map<std::string, Value> values_;
};

} // namespace engine
