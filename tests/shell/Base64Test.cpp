/*
 * Checks both directions of a URL-safe Base64 codec against fixed tables, then against each other
 * on binary data. Encoding pads its result. Decoding refuses any text of four characters or fewer,
 * yet in a longer text a bad character late in a group may merely shorten what that group gives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/base64.h"

using game::base64;

namespace {

struct EncCase {
    std::string text, encoded;
};

struct DecCase {
    const char* what;
    std::string text;
    // No value means that the text was refused, which is not the same as decoding to an empty
    // string.
    std::optional<std::string> decoded;
};

} // namespace

TEST(Base64, EncodesWithTheUrlSafeAlphabetAndPadding) {
    // The bytes fb ef be split into four groups of 111110, or 62, which this alphabet writes as a
    // dash; three ff bytes give 63, an underscore.
    const EncCase cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"<<???" ">>", "PDw_Pz8-Pg=="},  // "+" and "/" in the standard alphabet
        {"\xfb\xef\xbe", "----"},
        {"\xff\xff\xff", "____"},
        {std::string("\0\0\0", 3), "AAAA"},
    };
    for (const auto& c : cases) EXPECT_EQ(base64::enc(c.text), c.encoded) << c.encoded;
}

TEST(Base64, DecodesByTheReadersRules) {
    // In PDw/Pz8+Pg== the slash and the plus each cost their group its third byte, so the three
    // groups give two, two and one bytes.
    const DecCase cases[] = {
        {"RFC vector", "Zm9vYmFy", "foobar"},
        {"RFC vector, padded", "Zm9vYg==", "foob"},
        {"RFC vector, one pad", "Zm9vYmE=", "fooba"},
        {"URL-safe characters", "PDw_Pz8-Pg==", "<<???" ">>"},
        {"empty", "", std::nullopt},
        {"four characters, valid", "Zm9v", std::nullopt},
        {"four characters, padded", "Zg==", std::nullopt},
        {"last group of one character", "Zm9vY", std::nullopt},
        {"last group of two characters", "Zm9vYg", "foob"},
        {"last group of three characters", "Zm9vYmE", "fooba"},
        {"padded group inside the text", "Zg==Zm9v", "ffoo"},
        {"fourth character without a third", "Zm9vYg=v", std::nullopt},
        {"invalid first character", "Zm9v*mFy", std::nullopt},
        {"invalid second character", "Zm9vY*Fy", std::nullopt},
        {"invalid third before a fourth", "Zm9vYm*y", std::nullopt},
        {"invalid fourth character", "Zm9vYmF*", "fooba"},
        {"standard alphabet's + and / count as missing", "PDw/Pz8+Pg==", "<<??" ">"},
        {"a carriage return leaves one character in the last group", "Zm9vYg==\r", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(base64::dec(c.text), c.decoded) << c.what;
}

TEST(Base64, EveryByteRoundTripsOnceTheEncodingIsLongerThanFourCharacters) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (std::size_t len = 1; len <= all.size(); ++len) {
        const std::string text = all.substr(all.size() - len);
        const std::optional<std::string> back = base64::dec(base64::enc(text));
        // One to three bytes encode to exactly four characters, which the decoder refuses; four
        // bytes already make eight.
        if (len <= 3) EXPECT_EQ(back, std::nullopt) << len;
        else EXPECT_EQ(back, text) << len;
    }
}
