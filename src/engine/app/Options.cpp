/*
 * Reads the command line into Options in a single pass, stopping at the first word it cannot
 * accept and returning a message with it. Checks on a single value happen as the value is read.
 * Rules that tie two options together, and the window size taken from the device profile, wait
 * until the loop is done so that the order of the options does not matter to them.
 */
#include "engine/app/Options.h"

#include "engine/core/TextLines.h"
#include "engine/system/Locale.h"
#include "engine/system/Profile.h"

namespace engine {
namespace {

using text::readNumber;

// "960x640" gives 960 and 640; both must lie between 1 and 16384. On failure w and h may already
// be overwritten, so the caller must not go on to use them.
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    return readNumber(s.substr(0, x), w) && readNumber(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
           h <= 16384;
}

} // namespace

// The names the editor's Levels list offers.
bool isEditorLevel(const std::string& name) {
    // Accepts ep_1_lvl_1 up to ep_3_lvl_84. The name is rebuilt from its two numbers and compared,
    // so a spelling such as ep_01_lvl_5 is refused even where its parts read as valid numbers.
    int e = 0, n = 0;
    const std::string prefix = "ep_";
    if (name.rfind(prefix, 0) != 0) return false;
    const auto mid = name.find("_lvl_");
    if (mid == std::string::npos) return false;
    // In "ep_2_lvl_14" the separator is found at 4, so the first number is the one character from
    // 3 and the second starts at 9. In "ep_lvl_5" it is found at 2; the length wraps to a huge
    // value, substr takes the rest of the name, and the final comparison refuses it.
    return readNumber(name.substr(prefix.size(), mid - prefix.size()), e) && readNumber(name.substr(mid + 5), n) &&
           e >= 1 && e <= 3 && n >= 1 && n <= 84 && name == "ep_" + std::to_string(e) + "_lvl_" + std::to_string(n);
}

// The device names are asked from the profile table, so the list follows it without a change here.
std::string usage() {
    return "usage: spiritportal [--headless] [--frames N] [--script FILE] [--seed N]\n"
           "                    [--documents DIR] [--resources DIR] [--levels-dir DIR]\n"
           "                    [--device NAME] [--window WxH] [--lang TAG]\n"
           "developer builds:   [--dev] [--unlock] [--show-level NAME] [--level NAME] [--trace FILE]\n"
           "                    --levels-dir DIR --editor ep_E_lvl_N\n"
           "                    --levels-dir DIR --resave-level NAME\n"
           "level files:        spiritportal [--resources DIR] --check-level FILE...\n"
           "devices: " +
           system::profileNames();
}

// Reading starts at the first word, so the program's own name must not be among args. After an
// error the returned options are only partly filled; the caller must look at error first. When an
// option is repeated, the later value replaces the earlier one.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    bool windowGiven = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        // Takes the next word and moves k past it, so the loop does not read it as an option. It
        // fails only at the end of the line; a following word that starts with dashes is still
        // taken as the value.
        const auto value = [&](std::string& v) {
            if (k + 1 >= args.size()) return false;
            v = args[++k];
            return true;
        };
        // An empty directory is refused because elsewhere an empty string means that the option
        // was not given.
        const auto dir = [&](std::string& v) { return value(v) && !v.empty(); };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long n = 0;
            // Zero is allowed and gives a headless run without frames.
            if (!value(v) || !readNumber(v, n) || n < 0) return {o, "--frames needs a whole number"};
            o.frames = n;
        } else if (a == "--script") {
            if (!value(o.script)) return {o, "--script needs a file"};
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!value(v) || !readNumber(v, n)) return {o, "--seed needs a whole number"};
            o.seed = n;
        } else if (a == "--documents") {
            if (!dir(o.documentsDir)) return {o, "--documents needs a directory"};
        } else if (a == "--resources") {
            if (!dir(o.resourceDir)) return {o, "--resources needs a directory"};
        } else if (a == "--levels-dir") {
            if (!dir(o.levelsDir)) return {o, "--levels-dir needs a directory"};
        } else if (a == "--window") {
            if (!value(v) || !parseSize(v, o.windowWidth, o.windowHeight)) return {o, "--window needs WIDTHxHEIGHT"};
            windowGiven = true;
        } else if (a == "--device") {
            if (!value(o.device) || !system::findProfile(o.device))
                return {o, "--device needs one of: " + system::profileNames()};
        } else if (a == "--lang") {
            const auto tag = value(v) ? system::parseLanguageTag(v) : std::nullopt;
            if (!tag) return {o, "--lang needs a language tag such as fr-FR"};
            // Stores the tag as the parser writes it out, not the word as typed.
            o.uiLanguage = tag->tag();
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--unlock") {
            o.unlock = true;
        } else if (a == "--show-level") {
            if (!value(o.showLevel) || o.showLevel.empty()) return {o, "--show-level needs a level name"};
        } else if (a == "--level") {
            if (!value(o.level) || o.level.empty()) return {o, "--level needs a level name"};
        } else if (a == "--editor") {
            if (!value(o.editor) || !isEditorLevel(o.editor))
                return {o, "--editor needs a level name ep_E_lvl_N (E 1 to 3, N 1 to 84)"};
        } else if (a == "--trace") {
            if (!value(o.trace) || o.trace.empty()) return {o, "--trace needs a file"};
        } else if (a == "--resave-level") {
            if (!value(o.resaveLevel) || o.resaveLevel.empty()) return {o, "--resave-level needs a level name"};
        } else if (a == "--check-level") {
            // Every word after this one is a file name, even one that looks like an option, so
            // other options must come before it.
            o.checkLevels.assign(args.begin() + static_cast<long>(k) + 1, args.end());
            if (o.checkLevels.empty()) return {o, "--check-level needs level files"};
            break;
        } else {
            return {o, "unknown option: " + a};
        }
    }
    // Tested after the loop, so --dev may stand before or after --level.
    if (!o.level.empty() && !o.dev) return {o, "--level needs --dev"};
    if (!o.editor.empty() && o.levelsDir.empty()) return {o, "--editor needs --levels-dir"};
    // An explicit window size wins over the profile's, whichever of --window and --device came
    // first.
    if (!windowGiven) {
        // The result is dereferenced unchecked: a given device was looked up in the loop, and the
        // default in Options must name a known profile too.
        const system::DeviceProfile& p = *system::findProfile(o.device);
        o.windowWidth = p.screenWidth;
        o.windowHeight = p.screenHeight;
    }
    return out;
}

} // namespace engine
