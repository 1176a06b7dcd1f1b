/*
 * Turns the text of a headless script into a sorted list of commands or a single error.
 * parseScript splits each line into words, handles "next level" itself and gives other lines to
 * parseLine, which fills a ScriptCommand and returns an error text, empty when the line is good.
 * The first bad line ends the parse and drops the commands read so far, so the result never mixes
 * commands with an error. Sorting comes last, as lines may stand in any order.
 */
#include "engine/app/Script.h"

#include <algorithm>

#include "engine/core/TextLines.h"

namespace engine {
namespace {

using text::readNumber;

// Output files are written beside the script, so a script cannot reach
// outside its own directory.
bool staysInScriptDirectory(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = path.find('/', from);
        // Only a whole path part equal to ".." is refused: "a/../b" fails at its second part,
        // while "a..b/c" passes.
        if (path.compare(from, slash == std::string::npos ? std::string::npos : slash - from, "..") == 0) return false;
        if (slash == std::string::npos) return true;
        from = slash + 1;
    }
}

// "key=value" options after the positional words.
bool option(const std::string& word, const char* key, long& out) {
    const auto value = text::keyValue(word, key);
    return value && readNumber(*value, out);
}

std::string parseLine(const std::vector<std::string>& w, ScriptCommand& c) {
    if (w.size() < 3 || w[0] != "at") return "expected 'at TIME COMMAND ...'";
    c.atLevel = w[1] == "level";
    const std::size_t t = c.atLevel ? 2 : 1;
    // "at level 3000" passes the three-word check above but has no verb yet; this form needs a
    // fourth word.
    if (w.size() < t + 2) return "expected 'at level TIME COMMAND ...'";
    if (!readNumber(w[t], c.at) || c.at < 0) return "bad time '" + w[t] + "'";
    c.verb = w[t + 1];
    // n counts the words after the verb: "at level 3000 tap 240 160" has six words and t = 2, so n
    // = 2. arg(i) has no bounds check, so each branch tests n before reading.
    const std::size_t n = w.size() - t - 2;
    const auto arg = [&](std::size_t i) -> const std::string& { return w[t + 2 + i]; };
    if (c.verb == "tap") {
        if (n < 2 || n > 3 || !readNumber(arg(0), c.x) || !readNumber(arg(1), c.y)) return "tap needs X Y [taps=N]";
        long taps = 1;
        if (n == 3 && (!option(arg(2), "taps", taps) || taps < 1)) return "bad tap option '" + arg(2) + "'";
        c.numTaps = static_cast<int>(taps);
    } else if (c.verb == "touch") {
        if (n < 3 || n > 4) return "touch needs PHASE X Y [id=N]";
        c.phase = arg(0);
        if (c.phase != "began" && c.phase != "moved" && c.phase != "ended" && c.phase != "cancelled")
            return "bad touch phase '" + c.phase + "'";
        if (!readNumber(arg(1), c.x) || !readNumber(arg(2), c.y)) return "touch needs numbers for X Y";
        if (n == 4 && !option(arg(3), "id", c.id)) return "bad touch option '" + arg(3) + "'";
    } else if (c.verb == "key") {
        if (n < 1 || n > 2) return "key needs NAME [down|up]";
        c.arg = arg(0);
        if (n == 2) {
            c.phase = arg(1);
            if (c.phase != "down" && c.phase != "up") return "bad key phase '" + c.phase + "'";
        }
    } else if (c.verb == "screenshot" || c.verb == "dump" || c.verb == "state") {
        if (n != 1) return c.verb + " needs a FILE";
        c.arg = arg(0);
        if (!staysInScriptDirectory(c.arg)) return c.verb + " file must be a relative path without '..': " + c.arg;
    } else if (c.verb == "tapobj") {
        if (n != 1) return "tapobj needs an ID";
        c.arg = arg(0);
    } else if (c.verb == "alert") {
        long button = 0;
        if (n != 1 || !readNumber(arg(0), button) || button < 1) return "alert needs a button number from 1";
        // The button travels in id, the field that holds the touch id for "touch".
        c.id = button;
    } else if (c.verb == "quit" || c.verb == "suspend" || c.verb == "resume" || c.verb == "exit") {
        if (n != 0) return c.verb + " takes nothing";
    } else {
        return "unknown command '" + c.verb + "'";
    }
    return {};
}

} // namespace

ParsedScript parseScript(const std::string& script) {
    ParsedScript out;
    text::LineReader lines(script);
    int block = 0;
    const auto fail = [&](auto line, const std::string& error) {
        out.error = text::lineError(line, error);
        out.commands.clear();
        return out;
    };
    while (const auto line = lines.next()) {
        std::vector<std::string> w;
        for (std::string_view word : text::words(line->text)) w.emplace_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "next") {
            if (w.size() != 2 || w[1] != "level")
                return fail(line->number, "expected 'next level': " + std::string(line->text));
            ++block;
            continue;
        }
        ScriptCommand c;
        c.line = line->number;
        if (std::string err = parseLine(w, c); !err.empty())
            return fail(line->number, err + ": " + std::string(line->text));
        // Plain "at" commands stay in block 0 wherever they stand in the script.
        if (c.atLevel) c.levelBlock = block;
        out.commands.push_back(std::move(c));
    }
    // The block outranks the time: a block 1 command at 100 comes after a block 0 command at 5000.
    // Equal times keep their written order, so a touch that begins and ends in the same
    // millisecond still begins first.
    std::stable_sort(out.commands.begin(), out.commands.end(), [](const ScriptCommand& a, const ScriptCommand& b) {
        return a.levelBlock != b.levelBlock ? a.levelBlock < b.levelBlock : a.at < b.at;
    });
    return out;
}

} // namespace engine
