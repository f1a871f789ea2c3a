#include "base/Url.h"

#include <fmt/core.h>

#include "base/Text.h"

namespace zq {
namespace {

bool IsUnreserved(char letter) {
    return (letter >= '0' && letter <= '9') || (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
           Contains("-._~", {&letter, 1});
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        escaped += IsUnreserved(byte) ? std::string(1, byte) : fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
    return escaped;
}

}  // namespace zq
