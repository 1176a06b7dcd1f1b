/*
 * Formats a double as short text with at most fourteen significant digits.
 */
#include "engine/core/NumText.h"

#include <cstdio>

namespace engine {

std::string numToText(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}

} // namespace engine
