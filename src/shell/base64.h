#pragma once
// The save file's line codec: Base64 with the URL- and filename-safe alphabet
// and "=" padding. dec() keeps the reader's rules that saved files rely on:
// texts under five characters never decode, and a padded group inside the
// text shortens only its own output.
#include <optional>
#include <string>
#include <string_view>

#include "engine/modules/Module.h"

namespace game {

class base64 : public engine::Module {
public:
    static constexpr const char* kName = "base64";

    // Three bytes to four characters; a last group of two bytes gives three
    // characters and "=", one byte two characters and "==".
    static std::string enc(std::string_view text);
    // The decoded bytes, or nothing for a text of fewer than five characters
    // or one in which a group lacks its first or second character or has a
    // fourth without a third ("=" and characters outside the alphabet count
    // as missing).
    static std::optional<std::string> dec(std::string_view text);
};

} // namespace game
