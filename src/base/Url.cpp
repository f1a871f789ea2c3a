/*
 * Escapes a text for a URL and undoes it, byte by byte: a character of several UTF-8 bytes becomes
 * as many "%XX", and decoded bytes are not checked to be UTF-8.
 */
#include "base/Url.h"

#include <fmt/core.h>

#include "base/Text.h"

namespace zq {
namespace {

bool IsUnreserved(char letter) {
    return (letter >= '0' && letter <= '9') || (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
           Contains("-._~", {&letter, 1});
}

int HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        // As a negative char, a byte from 0x80 up would not print as two digits.
        escaped += IsUnreserved(byte) ? std::string(1, byte) : fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
    return escaped;
}

std::optional<std::string> PercentDecoded(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char byte = text[at];
        if (byte == '+' && plusIsSpace) {
            decoded += ' ';
        } else if (byte != '%') {
            decoded += byte;
        } else {
            // The count includes the "%" itself, so "%4" at the end stops here before a missing
            // digit is read.
            if (text.size() - at < 3) return std::nullopt;
            const int high = HexDigit(text[at + 1]);
            const int low = HexDigit(text[at + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // "%2F" gives 2 * 16 + 15 = 47, a slash.
            decoded += static_cast<char>(high * 16 + low);
            at += 2;
        }
    }
    return decoded;
}

}  // namespace zq
