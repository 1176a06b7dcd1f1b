/*
 * Checks how the manifest parser treats line ends, numbers, lists and name patterns. One test
 * compares two parses of the real manifest through a text dump; the other feeds in short manifests
 * and checks exact values and error messages.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Manifest.h"
#include "engine/files/Files.h"

using namespace assetgen;

namespace {

// Everything the generator takes from a manifest, one line an item.
std::string describe(const Manifest& m) {
    std::ostringstream out;
    for (const SheetItem& s : m.sheets) {
        // The line number is part of the dump, so the comparison also catches a parser that counts
        // CR LF as two lines.
        out << "sheet " << s.name << ' ' << s.exactDouble << ' ' << s.fit << " @" << s.line << '\n';
        for (const Variant& v : s.variants) out << " variant " << v.suffix << ' ' << v.texture.w << 'x' << v.texture.h << ' ' << v.scale << '\n';
        for (const FrameItem& f : s.frames) {
            out << " frame " << f.name << ' ' << f.painter << ' ' << f.nominal.w << 'x' << f.nominal.h << " @" << f.line;
            for (const auto& [key, value] : f.params.all()) out << ' ' << key << '=' << value;
            out << '\n';
        }
    }
    for (const ImageItem& i : m.images) out << "image " << i.file << ' ' << i.painter << " @" << i.line << '\n';
    return out.str();
}

} // namespace

TEST(AssetgenManifest, CrLfLineEndsReadAsTheSameManifest) {
    const std::string text = engine::files::readAll(SP_TEST_SOURCE_DIR "/data/assets/manifest.txt").value_or("");
    // An unreadable file also arrives as empty text and stops the test here.
    ASSERT_FALSE(text.empty());
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string error;
    const auto plain = parseManifest(text, &error);
    ASSERT_TRUE(plain) << error;
    const auto fromCrLf = parseManifest(crlf, &error);
    ASSERT_TRUE(fromCrLf) << error;
    EXPECT_EQ(describe(*fromCrLf), describe(*plain));
}

TEST(AssetgenManifest, NumbersAreWholeWordsAndListsKeepEmptyItems) {
    // Each of these must fail as a whole, even "2x", which begins with a valid number.
    for (const char* fit : {"inf", "nan", "2x", "0x10", ""}) {
        std::string error;
        EXPECT_FALSE(parseManifest(std::string("sheet a fit=") + fit + "\n", &error)) << fit;
        EXPECT_EQ(error, "line 1: bad fit") << fit;
    }
    std::string error;
    EXPECT_FALSE(parseManifest("sheet a\nvariant base 8x8 scale=1.5.\n", &error));
    EXPECT_EQ(error, "line 2: bad scale scale=1.5.");

    // The pattern makes three frames, and the list x||z gives them "x", "" and "z" in turn. A
    // leading plus sign is accepted.
    const auto m = parseManifest("sheet a fit=+1.5\nvariant base 64x64\nframe f_{1..3} 8x8 p k=x||z\n", &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->sheets[0].fit, 1.5);
    ASSERT_EQ(m->sheets[0].frames.size(), 3u);
    // The fallback "unset" tells an empty value from a missing key.
    EXPECT_EQ(m->sheets[0].frames[1].params.str("k", "unset"), "") << "the empty middle item is the second frame's";
    EXPECT_EQ(m->sheets[0].frames[2].params.str("k"), "z");
    EXPECT_TRUE(expandPattern("f_{,a}", &error).empty()) << "an empty range element is refused, first or not";
}
