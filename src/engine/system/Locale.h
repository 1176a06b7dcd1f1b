#pragma once
// The user's language and region, read from SDL's preferred locales or the
// POSIX locale variables, or given with --lang. Everything read from the
// environment is checked against the shape of a locale, so odd values are
// ignored rather than passed on.
#include <optional>
#include <string>
#include <string_view>

namespace engine::system {

struct Locale {
    std::string language;  // "fr", "zh"
    std::string script;    // "Hant", usually empty
    std::string region;    // "FR", "TW", usually upper case; may be empty

    std::string tag() const;         // "fr-FR", "zh-Hant-TW", "fr"
    std::string identifier() const;  // "fr_FR", "zh_Hant_TW", "fr"
};

// A language tag as --lang takes it: "fr-FR", "fr_FR", "zh-Hant-TW", "pt".
std::optional<Locale> parseLanguageTag(std::string_view tag);
// A POSIX locale value: "fr_FR.UTF-8@euro", "de_DE", "pt". "C" and "POSIX"
// name no language and give nothing.
std::optional<Locale> parsePosixLocale(std::string_view value);

// The user's interface language: SDL's first preferred locale, else LANG.
std::optional<Locale> preferredUiLocale();
// The user's message locale: LC_ALL, else LC_MESSAGES, else LANG.
std::optional<Locale> environmentLocale();

} // namespace engine::system
