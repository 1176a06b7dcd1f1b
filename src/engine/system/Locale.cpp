/*
 * Turns language tags, POSIX locale strings and the system's settings into a language with an
 * optional script and region. All sources end in fromParts, which checks the shape of each part,
 * not whether the language exists, and refuses the whole value if one does not fit. Letter case is
 * kept as given.
 */
#include "engine/system/Locale.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace engine::system {
namespace {

// ASCII only: the C library's classes would follow the process locale.
bool letters(std::string_view s) {
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    // An empty part is refused, which is what rejects doubled or trailing separators.
    return !s.empty();
}
bool digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

bool isLanguage(std::string_view s) { return s.size() >= 2 && s.size() <= 8 && letters(s); }
bool isScript(std::string_view s) { return s.size() == 4 && letters(s); }
bool isRegion(std::string_view s) { return (s.size() == 2 && letters(s)) || (s.size() == 3 && digits(s)); }

// Empty parts are kept, so "en--US" gives three parts and fails later. The views point into the
// caller's text and must not outlive it.
std::vector<std::string_view> split(std::string_view s, std::string_view seps) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find_first_of(seps, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// language[-script][-region], at most one of each, in that order.
std::optional<Locale> fromParts(const std::vector<std::string_view>& parts) {
    if (parts.empty() || parts.size() > 3 || !isLanguage(parts[0])) return std::nullopt;
    Locale l;
    l.language = std::string(parts[0]);
    // k moves on only when a part fits. In "en-US", "US" is no script, so it is tried as the
    // region; in "en-US-Latn", "Latn" is left over and the value is refused.
    std::size_t k = 1;
    if (k < parts.size() && isScript(parts[k])) l.script = std::string(parts[k++]);
    if (k < parts.size() && isRegion(parts[k])) l.region = std::string(parts[k++]);
    if (k != parts.size()) return std::nullopt;
    return l;
}

std::optional<Locale> fromEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? parsePosixLocale(v) : std::nullopt;
}

} // namespace

std::string Locale::tag() const {
    std::string s = language;
    if (!script.empty()) s += "-" + script;
    if (!region.empty()) s += "-" + region;
    return s;
}

std::string Locale::identifier() const {
    std::string s = language;
    if (!script.empty()) s += "_" + script;
    if (!region.empty()) s += "_" + region;
    return s;
}

std::optional<Locale> parseLanguageTag(std::string_view tag) { return fromParts(split(tag, "-_")); }

std::optional<Locale> parsePosixLocale(std::string_view value) {
    // Encoding and modifier are cut off: "de_DE.UTF-8@euro" becomes "de_DE".
    const std::size_t end = value.find_first_of(".@");
    const std::string_view name = value.substr(0, end);
    // "POSIX" would pass as a five-letter language, so it is refused by name; "C" already fails
    // for being too short.
    if (name == "POSIX" || name.find('-') != std::string_view::npos) return std::nullopt;
    return fromParts(split(name, "_"));
}

std::optional<Locale> preferredUiLocale() {
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        std::optional<Locale> first;
        if (list[0].language) {
            std::vector<std::string_view> parts = {list[0].language};
            if (list[0].country) parts.emplace_back(list[0].country);
            // The parts point into SDL's list, so they must be copied into the Locale before the
            // list is freed.
            first = fromParts(parts);
        }
        SDL_free(list);
        if (first) return first;
    }
    return fromEnv("LANG");
}

// The first variable that is set decides, as in POSIX, even when it names no
// language ("C").
std::optional<Locale> environmentLocale() {
    // A variable set to an empty string counts as unset, and the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return parsePosixLocale(v);
    return std::nullopt;
}

} // namespace engine::system
