#include "shell/l_localization.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/system/System.h"
#include "shell/Game.h"
#include "shell/util.h"

namespace game {

const std::array<Language, kLanguageCount> kLanguages{{
    {1, "English", "en"},       {2, "Spanish", "es"},    {3, "Japanese", "ja"},    {4, "Chinese(S)", "zh_cn"},
    {5, "French", "fr"},        {6, "Chinese(T)", "zh_tw"}, {7, "German", "de"},   {8, "Italian", "it"},
    {9, "Dutch", "nl"},         {10, "Portuguese", "pt"}, {11, "Russian", "ru"},   {12, "Korean", "ko"},
    {13, "Swedish", "sv"},      {14, "Norwegian", "no"}, {15, "Arabic", "ar"},     {16, "Polish", "pl"},
    {17, "Danish", "da"},       {18, "Turkish", "tr"},   {19, "Hebrew", "he"},     {20, "Greek", "el"},
    {21, "Finnish", "fi"},      {22, "Ukrainian", "uk"}, {23, "Thai", "th"},       {24, "Czech", "cs"},
    {25, "Romanian", "ro"},
}};

const Language* languageById(int id) {
    if (id < 1 || id > kLanguageCount) return nullptr;
    return &kLanguages[static_cast<std::size_t>(id - 1)];
}

std::vector<std::optional<std::string>> stringTableColumn(std::string_view fileText, int id) {
    std::vector<std::optional<std::string>> column;
    for (const std::string& line : util::split(fileText, "\n")) {
        const std::vector<std::string> cells = util::split(line, "\t");
        const std::size_t cell = static_cast<std::size_t>(id);  // cell id + 1, counted from 1
        if (id >= 1 && cell < cells.size()) column.emplace_back(cells[cell]);
        else column.emplace_back(std::nullopt);
    }
    return column;
}

namespace {

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Asks each locale question at most once, and only when a rule gets to it.
class LazyLocale {
public:
    explicit LazyLocale(const l_localization::LocaleQuery& q) : q_(q) {}
    const std::string& language() { return get(language_, q_.language); }
    const std::string& identifier() { return get(identifier_, q_.identifier); }

private:
    static const std::string& get(std::optional<std::string>& slot, const std::function<std::string()>& f) {
        if (!slot) slot = f ? f() : std::string();
        return *slot;
    }
    const l_localization::LocaleQuery& q_;
    std::optional<std::string> language_, identifier_;
};

// The device rule of one language: a plain, case-sensitive search of L, then
// the locale. English has no locale rule; both Chinese need the region too.
bool deviceRuleHolds(const Language& lang, const std::string& L, LazyLocale& locale) {
    switch (lang.id) {
    case 1: return contains(L, "en");
    case 4: return (contains(L, "zh") && contains(L, "CN")) || L == "zh-Hans" || locale.identifier() == "zh_CN";
    case 6: return (contains(L, "zh") && contains(L, "TW")) || L == "zh-Hant" || locale.identifier() == "zh_TW";
    default: return contains(L, lang.code) || locale.language() == lang.code;
    }
}

// A stored pick read as a language id: a whole number from 1 to 25.
std::optional<int> storedPick(double value) {
    if (value != std::floor(value) || !languageById(static_cast<int>(value))) return std::nullopt;
    return static_cast<int>(value);
}

std::string joinLines(const std::vector<int>& lines) {
    std::string out;
    for (int n : lines) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
}

} // namespace

l_localization::LocaleQuery l_localization::deviceLocale() {
    return {[] { return engine::system::localeLanguage(); }, [] { return engine::system::localeIdentifier(); }};
}

int l_localization::whatLang(const std::string& L) { return whatLang(L, deviceLocale()); }

int l_localization::whatLang(const std::string& L, const LocaleQuery& locale) {
    LazyLocale lazy(locale);
    for (const Language& lang : kLanguages) {
        if (deviceRuleHolds(lang, L, lazy)) {
            current_ = lang.id;
            break;
        }
    }
    return current_;
}

int l_localization::forceID(int id) {
    if (!languageById(id)) {
        engine::log("No language " + std::to_string(id) + ", using English");
        id = 1;
    }
    current_ = id;
    return current_;
}

std::string l_localization::getName(int) const {
    // The module forgets its id at every teardown while the run keeps its
    // language, so the name comes from langID.
    const Language* lang = languageById(globals().langID);
    return lang ? lang->name : kLanguages[0].name;
}

// A missing or damaged table still leaves STR_ reaching the last line a screen
// reads, its missing texts "", so no screen indexes past its end; an
// unreadable table and lines without this language's cell are logged.
void l_localization::setTextData() {
    std::string text;
    if (const auto path = engine::files::pathFor(kFileName, engine::files::Dir::Resource); !path) {
        engine::log("File doesn't exist");
    } else if (auto read = engine::files::readAll(*path, engine::files::Mode::Text)) {
        text = std::move(*read);
    } else {
        engine::log(std::string("Can't read ") + kFileName);
    }

    std::vector<std::string>& STR_ = globals().STR_;
    const auto column = stringTableColumn(text, current_);
    STR_.resize(std::max({STR_.size(), column.size(), static_cast<std::size_t>(kLastStringLineRead)}));
    for (std::size_t i = 0; i < column.size(); ++i) STR_[i] = column[i].value_or("");

    std::vector<int> missing;
    for (int n : kStringLinesRead) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (i >= column.size() || !column[i]) missing.push_back(n);
    }
    if (!missing.empty()) {
        engine::log("String table has no text in language " + std::to_string(current_) + " for lines " +
                    joinLines(missing));
    }
}

int l_localization::chooseLanguage(const std::string& lngText) { return chooseLanguage(lngText, deviceLocale()); }

int l_localization::chooseLanguage(const std::string& lngText, const LocaleQuery& locale) {
    Globals& g = globals();
    std::optional<int> forced;
    if (!g.g_saveData.empty()) {
        SaveField& buildVer = g.g_saveData[1].buildVer;
        const std::optional<double> stored = buildVer.asNumber();
        if (stored && *stored == 0) {
            // A save just made: this start runs in English and marks the save.
            buildVer = 1;
            forced = 1;
        } else if (g.switches.forceLang && stored) {
            forced = storedPick(*stored);
            if (!forced) engine::log("Stored language " + buildVer.text() + " is no language id");
        }
    }
    g.switches.forcedLang = forced;
    g.langID = forced ? forceID(*forced) : whatLang(lngText, locale);
    setTextData();
    return g.langID;
}

std::string stringLine(int n) {
    const auto& lines = globals().STR_;
    return n >= 1 && n <= static_cast<int>(lines.size()) ? lines[n - 1] : std::string();
}

} // namespace game
