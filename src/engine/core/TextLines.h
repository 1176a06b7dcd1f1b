#pragma once
// The one reader for our line-and-word text formats: sheet descriptors, glyph
// packs, shape tables, asset manifests, headless scripts and level files. It
// uses only the standard library so that the asset generator compiles it too.
//
// Lines are numbered from 1; one "\r" before a line's end is dropped, so a file
// saved with CR LF line ends reads as the same file. Every reader built on it
// names the line number of what it refuses (lineError).
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace engine::text {

struct Line {
    std::string_view text;  // without its line end
    int number = 0;         // from 1
};

// Walks text line by line. The text must outlive the reader and its lines.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line, or nothing at the end. A final line end gives no empty
    // last line; an empty text has no lines.
    std::optional<Line> next() {
        if (pos_ >= text_.size()) return std::nullopt;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = end + 1;
        return Line{line, ++number_};
    }

    // The number of the line next() returned last (0 before the first).
    int number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

// Every line of text, in order.
inline std::vector<Line> lines(std::string_view text) {
    std::vector<Line> out;
    LineReader reader(text);
    while (auto line = reader.next()) out.push_back(*line);
    return out;
}

// The words of a line: runs of characters other than spaces and tabs.
inline std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Cuts text at each separator. A leading separator gives no empty first piece
// and a trailing one no empty last piece; two in a row give an empty piece;
// an empty separator gives the whole text (nothing for an empty text).
inline std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    std::size_t from = 0;
    bool first = true;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) break;
        const std::string_view piece = text.substr(from, at - from);
        if (!(first && piece.empty())) pieces.push_back(piece);
        first = false;
        from = at + separator.size();
    }
    if (from < text.size()) pieces.push_back(text.substr(from));
    return pieces;
}

// A whole number of type T, the entire word (optional leading '-', no '+').
template <class T>
std::optional<T> toInteger(std::string_view word) {
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

inline std::optional<int> toInt(std::string_view word) { return toInteger<int>(word); }

// A finite decimal number, the entire word: optional sign, digits with an
// optional fraction (".5" and "5." too), optional exponent. "nan", "inf",
// hexadecimal and values beyond the double range are not numbers.
inline std::optional<double> toNumber(std::string_view word) {
    std::string_view body = word;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    std::size_t i = 0, digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        const std::size_t expStart = j;
        while (j < body.size() && body[j] >= '0' && body[j] <= '9') ++j;
        if (j == expStart) return std::nullopt;
        i = j;
    }
    if (i != body.size()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

// Reads a number word into out, a whole number for an integer type and a
// decimal one for double; false, with out left as it was, when it is none.
template <class T>
bool readNumber(std::string_view word, T& out) {
    std::optional<T> value;
    if constexpr (std::is_same_v<T, double>) value = toNumber(word);
    else value = toInteger<T>(word);
    if (value) out = *value;
    return value.has_value();
}

// The value of a "key=value" word with the expected key; the value may be empty.
inline std::optional<std::string_view> keyValue(std::string_view word, std::string_view key) {
    if (word.size() <= key.size() || word.substr(0, key.size()) != key || word[key.size()] != '=') return std::nullopt;
    return word.substr(key.size() + 1);
}

// "line N: why", the form every reader reports a refused line in.
inline std::string lineError(int number, std::string_view why) {
    return "line " + std::to_string(number) + ": " + std::string(why);
}

} // namespace engine::text
