/*
 * Walks the bytes from last to first. A running sum of them picks how far each is shifted into the
 * hash, so order counts as well as content.
 */
#include "base/TextHash.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ranges>

namespace zq {
namespace {

constexpr std::uint32_t kSeed = 0x5A4E'9C37;
/// A byte that is shifted by less than this keeps all its bits.
constexpr std::uint32_t kShiftModulus = 25;
constexpr int kLeftShift = 13;
constexpr int kRightShift = 7;

}  // namespace

int TextHash(std::string_view text) {
    if (text.empty()) return 0;

    std::uint32_t mixed = kSeed;
    std::uint32_t sum = kSeed;
    for (const char character : std::views::reverse(text)) {
        // Whether a plain char is signed differs between platforms.
        const std::uint32_t byte = static_cast<unsigned char>(character);
        sum += byte;
        mixed ^= byte << (sum % kShiftModulus);
    }
    const auto value = static_cast<std::int32_t>(mixed);
    const std::int32_t hash = value ^ (value << kLeftShift) ^ (value >> kRightShift);
    // The lowest int has no positive counterpart, so it is raised by one before abs.
    return std::abs(std::max(hash, -std::numeric_limits<std::int32_t>::max()));
}

}  // namespace zq
