/*
 * Computes and checks the sum in a message's second field. The fields' bytes are taken from last
 * to first, each mixed in at a shift that the running total sets, so order counts as well as
 * content.
 */
#include "wire/Checksum.h"

#include <ranges>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "wire/Frames.h"

namespace zq::wire {
namespace {

constexpr std::int32_t kShiftModulus = 11;
constexpr std::int32_t kShiftMask = 31;

}  // namespace

std::uint16_t Checksum::Of(std::string_view fields) const {
    if (fields.empty()) return 0;

    std::uint32_t mixed = m_seed;
    std::uint32_t sum = m_seed;
    for (const char character : std::views::reverse(fields)) {
        const std::uint32_t byte = static_cast<unsigned char>(character);
        sum += byte;
        // Masking brings the remainder of a negative total into a valid shift: -3 becomes 29.
        mixed ^= byte << ((static_cast<std::int32_t>(sum) % kShiftModulus) & kShiftMask);
    }
    return static_cast<std::uint16_t>((mixed << 1) ^ (mixed >> 1));
}

bool Checksum::Matches(std::string_view claimed, std::string_view fields) const {
    return TryParseInt(claimed) == Of(fields);
}

std::string Checksum::Seal(std::string_view text) const {
    const auto message = SplitMessage(text);
    if (!message) return std::string(text);
    return fmt::format("{}|{}|{}", message->command, Of(message->fields), message->fields);
}

}  // namespace zq::wire
