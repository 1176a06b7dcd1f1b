#pragma once
// The language of the run and the string table. Start-up chooses the language
// once (from the device, or forced by a stored pick), fills STR_ from
// "localization_data.txt" in that language's column, and names it for the
// developer panel. langID and STR_ then hold for the whole run; the module
// itself is unloaded at every screen teardown, which resets its current id.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modules/Module.h"

namespace game {

struct Language {
    int id;            // langID, 1 to 25
    const char* name;  // what getName yields
    const char* code;  // shown by the developer picker
};

inline constexpr int kLanguageCount = 25;
extern const std::array<Language, kLanguageCount> kLanguages;

// The language of an id, or null outside 1 to 25.
const Language* languageById(int id);

// Every string-table line a screen reads. The table has to reach the last one,
// and lines between them exist unread so that the numbers count.
inline constexpr std::array<int, 54> kStringLinesRead{
    1,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
    31, 32, 33, 34, 35, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 49, 50, 51, 52, 54, 55, 56, 57, 58, 59, 74, 75};
inline constexpr int kLastStringLineRead = 75;

// Line n of the table (index n - 1) in one language: cell id + 1 of the line,
// absent where the line lacks that cell. Lines split at LF and cells at TAB by
// the game's split: no empty piece before a leading or after a trailing
// separator, so an empty line yields nothing and a CR stays in the last cell.
std::vector<std::optional<std::string>> stringTableColumn(std::string_view fileText, int id);

class l_localization : public engine::Module {
public:
    static constexpr const char* kName = "l_localization";
    static constexpr const char* kFileName = "localization_data.txt";

    // The locale answers a device rule may need; asked only when a rule
    // tests them.
    struct LocaleQuery {
        std::function<std::string()> language;    // "fr"
        std::function<std::string()> identifier;  // "zh_CN"
    };
    // The device's own locale.
    static LocaleQuery deviceLocale();

    // Applies the device rules to L (the UI language text) in langID order;
    // the first that holds sets the current id. None leaves it unchanged.
    int whatLang(const std::string& L);
    int whatLang(const std::string& L, const LocaleQuery& locale);
    // Sets the current id. An id outside 1 to 25 is refused (logged) and
    // English taken, so no language-indexed lookup can run out of range.
    int forceID(int id);
    // The name of the language in use (langID). The argument is not read.
    std::string getName(int ignored = 0) const;
    // Fills STR_ with the current id's column (see the .cpp for the mends).
    void setTextData();

    // Start-up's choice at 1.5 s: a stored pick when forceLang is on, English
    // on the first start after a fresh save (buildVer 0 becomes 1), the device
    // otherwise; stores langID and fills STR_. The caller loads the font next.
    int chooseLanguage(const std::string& lngText);
    int chooseLanguage(const std::string& lngText, const LocaleQuery& locale);

    int currentId() const { return current_; }

private:
    int current_ = 1;
};

// The text of string-table line n (from 1), empty outside the table.
std::string stringLine(int n);

} // namespace game
