/*
 * Manifest text becomes sheets, variants, frames and images in a single pass. Each line is cut
 * into words, and the first word picks the Parser method that handles it. Variants and frames join
 * the sheet most recently opened, so the order of lines matters. The first fault ends the parse
 * and the partly filled manifest is dropped. Painters later read their settings through the Params
 * lookups, which fall back to a default.
 */
#include "Manifest.h"

#include "engine/core/TextLines.h"

namespace assetgen {

std::vector<std::string> listItems(std::string_view list, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last item is closed as well; an empty list
    // therefore gives one empty item.
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == separator) {
            out.emplace_back(list.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

namespace {

// Words of a line; "..." keeps blanks inside one word. A word starting with "#" ends the line.
std::vector<std::string> tokens(std::string_view line) {
    std::vector<std::string> out;
    std::string cur;
    // any tells a word that has begun from none at all, so a quoted empty word "" still counts. It
    // also limits comments to a '#' at the start of a word: color=#fff stays whole. Quotes only
    // switch blanks on and off, so key="a b" is the one word key=a b.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && !any && c == '#') {
            break;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

using engine::text::toInt;

// The number of a word, or 0 (which every caller refuses) when it is none.
double numberOrZero(std::string_view s) { return engine::text::toNumber(s).value_or(0); }

} // namespace

// "64x32" is cut at the first 'x' into 64 and 32.
std::optional<Size> parseSize(std::string_view s) {
    const std::size_t x = s.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = toInt(s.substr(0, x)), h = toInt(s.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return Size{*w, *h};
}

namespace {

bool isDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// One element of a brace group: "x" or "a..b" (numbers or single letters).
bool expandElement(const std::string& el, std::vector<std::string>& out) {
    const std::size_t dots = el.find("..");
    if (dots == std::string::npos) {
        // An empty element, as in "{a,,b}", makes the whole pattern malformed.
        if (el.empty()) return false;
        out.push_back(el);
        return true;
    }
    const std::string a = el.substr(0, dots), b = el.substr(dots + 2);
    if (isDigits(a) && isDigits(b)) {
        const int from = *toInt(a), to = *toInt(b);
        if (from > to) return false;
        for (int n = from; n <= to; ++n) {
            std::string num = std::to_string(n);
            // Padding only widens: "08..11" gives 08, 09, 10, 11, while "8..11" gives 8, 9, 10,
            // 11.
            if (num.size() < a.size()) num.insert(0, a.size() - num.size(), '0');
            out.push_back(num);
        }
        return true;
    }
    if (a.size() == 1 && b.size() == 1 && a[0] <= b[0]) {
        for (char c = a[0]; c <= b[0]; ++c) out.emplace_back(1, c);
        return true;
    }
    return false;
}

// State of one parse. lineNo must be set before parseLine is called, since both error texts and
// the stored items take it from here. A method that returns false has filled error.
struct Parser {
    Manifest m;
    std::string error;
    int lineNo = 0;

    // Returns false in every case, so a caller can record the reason and leave in one statement.
    bool fail(const std::string& why) {
        error = engine::text::lineError(lineNo, why);
        return false;
    }

    bool parseLine(const std::vector<std::string>& t) {
        if (t[0] == "sheet") return parseSheet(t);
        if (t[0] == "variant") return parseVariant(t);
        if (t[0] == "frame") return parseFrame(t);
        if (t[0] == "image") return parseImage(t);
        return fail("unknown item \"" + t[0] + "\"");
    }

    bool parseSheet(const std::vector<std::string>& t) {
        if (t.size() < 2) return fail("sheet needs a name");
        SheetItem s;
        s.name = t[1];
        s.line = lineNo;
        for (std::size_t i = 2; i < t.size(); ++i) {
            if (t[i] == "double") s.exactDouble = true;
            else if (t[i] == "sprites") s.spriteData = true;
            else if (const auto fit = engine::text::keyValue(t[i], "fit")) s.fit = numberOrZero(*fit);
            else return fail("unknown sheet option \"" + t[i] + "\"");
        }
        // Without the option the default fit passes; an unreadable number has become 0 and is
        // caught here together with negative ones.
        if (s.fit <= 0) return fail("bad fit");
        if (m.sheet(s.name)) return fail("sheet " + s.name + " given twice");
        m.sheets.push_back(std::move(s));
        return true;
    }

    bool parseVariant(const std::vector<std::string>& t) {
        if (m.sheets.empty()) return fail("variant outside a sheet");
        if (t.size() < 3 || (t[1] != "base" && t[1] != "@15x")) return fail("expected variant base|@15x <W>x<H>");
        Variant v;
        // The base variant is stored with an empty suffix, so its module name is the bare sheet
        // name; framesOf turns it back into "base" for comparison.
        v.suffix = t[1] == "base" ? "" : t[1];
        const auto size = parseSize(t[2]);
        if (!size) return fail("bad texture size " + t[2]);
        v.texture = *size;
        for (std::size_t i = 3; i < t.size(); ++i) {
            const auto scale = engine::text::keyValue(t[i], "scale");
            if (!scale) return fail("unknown variant option " + t[i]);
            v.scale = numberOrZero(*scale);
            if (v.scale <= 0) return fail("bad scale " + t[i]);
        }
        m.sheets.back().variants.push_back(v);
        return true;
    }

    bool readParams(const std::vector<std::string>& t, std::size_t from, Params& p) {
        for (std::size_t i = from; i < t.size(); ++i) {
            // The cut is at the first '=', so a value may contain more of them. A bare word is
            // stored as "1", which makes it readable both as a flag and as a number. A key given
            // again replaces the earlier value.
            const std::size_t eq = t[i].find('=');
            if (eq == std::string::npos) p.set(t[i], "1");
            else if (eq == 0) return fail("parameter without a name: " + t[i]);
            else p.set(t[i].substr(0, eq), t[i].substr(eq + 1));
        }
        return true;
    }

    // Gives each frame of a range its item of every "|" list.
    bool spread(const Params& p, std::size_t index, std::size_t count, Params& out) {
        for (const auto& [key, value] : p.all()) {
            if (value.find('|') == std::string::npos) {
                out.set(key, value);
                continue;
            }
            const auto items = listItems(value, '|');
            // The counts must match exactly. For three frames, "A|B|C" gives B to index 1, while
            // "A|B" is refused; a value without '|' goes to each frame unchanged.
            if (items.size() != count)
                return fail("parameter " + key + " has " + std::to_string(items.size()) + " items for " +
                            std::to_string(count) + " frames");
            out.set(key, items[index]);
        }
        return true;
    }

    bool parseFrame(const std::vector<std::string>& t) {
        if (m.sheets.empty()) return fail("frame outside a sheet");
        if (t.size() < 4) return fail("expected frame <pattern> <W>x<H> <painter>");
        std::string why;
        const auto names = expandPattern(t[1], &why);
        // A well-formed pattern yields at least one name, so an empty result can only mean a
        // fault.
        if (names.empty()) return fail(why);
        Params shared;
        if (!readParams(t, 4, shared)) return false;
        // Storing the size as a parameter sends it through spread, so it may be a list too:
        // "a_{1..2} 10x10|20x20" makes a_2 20x20. Being set after readParams, it replaces a size=
        // given among the options.
        shared.set("size", t[2]);
        for (std::size_t i = 0; i < names.size(); ++i) {
            FrameItem f;
            f.name = names[i];
            f.painter = t[3];
            f.index = static_cast<int>(i);
            f.count = static_cast<int>(names.size());
            f.line = lineNo;
            if (!spread(shared, i, names.size(), f.params)) return false;
            const auto size = parseSize(f.params.str("size"));
            if (!size) return fail("bad frame size " + f.params.str("size"));
            f.nominal = *size;
            m.sheets.back().frames.push_back(std::move(f));
        }
        return true;
    }

    bool parseImage(const std::vector<std::string>& t) {
        if (t.size() < 4) return fail("expected image <file> <W>x<H> <painter>");
        ImageItem img;
        img.file = t[1];
        img.painter = t[3];
        img.line = lineNo;
        const auto size = parseSize(t[2]);
        if (!size) return fail("bad image size " + t[2]);
        img.size = *size;
        if (!readParams(t, 4, img.params)) return false;
        // File names are unique across the manifest, which lets Manifest::image stop at the first
        // match.
        if (m.image(img.file)) return fail("image " + img.file + " given twice");
        m.images.push_back(std::move(img));
        return true;
    }
};

} // namespace

std::string Params::str(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? std::string(fallback) : it->second;
}

// Falls back both when the key is missing and when its value is no number, so a mistyped value
// passes without an error.
double Params::num(std::string_view key, double fallback) const {
    const auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    return engine::text::toNumber(it->second).value_or(fallback);
}

int Params::integer(std::string_view key, int fallback) const {
    const auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    return toInt(it->second).value_or(fallback);
}

// The pointers refer into frames and hold only as long as that vector is not changed. A frame
// without "only" belongs to each variant.
std::vector<const FrameItem*> SheetItem::framesOf(const Variant& v) const {
    std::vector<const FrameItem*> out;
    const std::string tag = v.suffix.empty() ? "base" : v.suffix;
    for (const FrameItem& f : frames) {
        const std::string only = f.params.str("only");
        if (only.empty() || only == tag) out.push_back(&f);
    }
    return out;
}

// Null when there is no such sheet. The pointer leads into sheets, so adding a sheet may
// invalidate it.
const SheetItem* Manifest::sheet(std::string_view name) const {
    for (const SheetItem& s : sheets)
        if (s.name == name) return &s;
    return nullptr;
}

const ImageItem* Manifest::image(std::string_view file) const {
    for (const ImageItem& i : images)
        if (i.file == file) return &i;
    return nullptr;
}

std::vector<std::string> expandPattern(std::string_view pattern, std::string* error) {
    const std::size_t open = pattern.find('{');
    if (open == std::string_view::npos) return {std::string(pattern)};
    const std::size_t close = pattern.find('}', open);
    // A missing '}', a nested '{' and a second group are refused. With no further '{', find
    // returns npos, the largest value, so the comparison with close is false.
    if (close == std::string_view::npos || pattern.find('{', open + 1) < close ||
        pattern.find('{', close) != std::string_view::npos) {
        if (error) *error = "bad braces in " + std::string(pattern);
        return {};
    }
    std::vector<std::string> middles;
    // Elements expand in written order, and that order becomes each frame's index, by which "|"
    // lists are dealt out.
    for (const std::string& el : listItems(pattern.substr(open + 1, close - open - 1), ',')) {
        if (!expandElement(el, middles)) {
            if (error) *error = "bad range \"" + el + "\" in " + std::string(pattern);
            return {};
        }
    }
    std::vector<std::string> out;
    for (const std::string& mid : middles)
        out.push_back(std::string(pattern.substr(0, open)) + mid + std::string(pattern.substr(close + 1)));
    return out;
}

std::optional<Manifest> parseManifest(std::string_view text, std::string* error) {
    Parser p;
    engine::text::LineReader lines(text);
    while (const auto line = lines.next()) {
        p.lineNo = line->number;
        const auto t = tokens(line->text);
        // Blank and comment lines give no words and must be skipped, because parseLine reads t[0].
        if (!t.empty() && !p.parseLine(t)) {
            if (error) *error = p.error;
            return std::nullopt;
        }
    }
    // p.m is a member, so without the move it would be copied.
    return std::move(p.m);
}

} // namespace assetgen
