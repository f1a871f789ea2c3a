#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zq::wire {

/// The key material that both programs are built with.
inline constexpr std::int32_t kServerChunk = 20417;

/// Sums the fields of one connection's requests and replies, which have the form `command|checksum|fields`.
/// It notices damage, not forgery: its keys are no secret.
class Checksum {
public:
    /// `key` is the one that the server's greeting gave.
    explicit Checksum(std::uint16_t key = 0, std::int32_t serverChunk = kServerChunk)
        : m_seed(static_cast<std::uint32_t>(serverChunk) ^ key) {}

    std::uint16_t Of(std::string_view fields) const;

    /// Whether `claimed` is the sum of `fields` in decimal.
    bool Matches(std::string_view claimed, std::string_view fields) const;

    /// `text` with the sum in place of its second field. Text without a command word and two separators stays as it is.
    std::string Seal(std::string_view text) const;

private:
    std::uint32_t m_seed;
};

}  // namespace zq::wire
