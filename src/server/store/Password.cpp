#include "server/store/Password.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "base/Numbers.h"
#include "base/Random.h"
#include "base/Text.h"

namespace zq::server {
namespace {

// This many rounds take a few milliseconds.
constexpr int kRounds = 10'000;

std::string Stretch(std::string_view password, std::string_view salt, int rounds) {
    std::array<unsigned char, 32> digest{};
    const int done = PKCS5_PBKDF2_HMAC(
        password.data(), static_cast<int>(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
        static_cast<int>(salt.size()), rounds, EVP_sha256(), digest.size(), digest.data());
    if (!done) throw std::runtime_error("cannot stretch a password");
    return fmt::format("{}:{}:{:02x}", rounds, salt, fmt::join(digest, ""));
}

}  // namespace

std::string ProtectPassword(std::string_view password) {
    return Stretch(password, fmt::format("{:016x}{:016x}", SystemEntropy(), SystemEntropy()), kRounds);
}

bool PasswordMatches(std::string_view password, std::string_view stored) {
    const std::vector<std::string> pieces = Split(stored, ":");
    const std::string offered = Stretch(password, pieces.at(1), ParseInt(pieces.at(0)));
    return offered.size() == stored.size() && CRYPTO_memcmp(offered.data(), stored.data(), stored.size()) == 0;
}

namespace {

constexpr int kFreeFailures = 3;
constexpr LoginThrottle::Clock::duration kFirstDelay = std::chrono::seconds(1);
constexpr LoginThrottle::Clock::duration kLongestDelay = std::chrono::seconds(15);
/// The client gives up on a login after five seconds, and then makes a new account.
constexpr LoginThrottle::Clock::duration kLongestAccountDelay = std::chrono::seconds(3);
/// Failures are forgotten after this long without one.
constexpr LoginThrottle::Clock::duration kMemory = std::chrono::minutes(10);
/// Names and addresses remembered at once; the oldest are forgotten first.
constexpr std::size_t kMostRemembered = 10'000;

LoginThrottle::Clock::duration Delay(int failures) {
    if (failures < kFreeFailures) return {};
    const int doublings = std::min(failures - kFreeFailures, 8);
    return std::min(kFirstDelay * (1 << doublings), kLongestDelay);
}

}  // namespace

LoginThrottle::Failures& LoginThrottle::Find(Table& table, std::string_view key, Clock::time_point now) {
    if (table.size() >= kMostRemembered && !table.contains(key)) {
        std::erase_if(table, [now](const auto& entry) { return entry.second.next < now - kMemory; });
        if (table.size() >= kMostRemembered) {
            table.erase(std::ranges::min_element(table, {}, [](const auto& entry) { return entry.second.next; }));
        }
    }
    Failures& failures = table.try_emplace(std::string(key)).first->second;
    if (failures.next < now - kMemory) failures = {};
    return failures;
}

LoginThrottle::Clock::time_point LoginThrottle::Attempt(std::string_view name, std::string_view address,
                                                        Clock::time_point now) {
    const Failures& account = Find(m_names, name, now);
    Failures& peer = Find(m_addresses, address, now);
    Clock::time_point at = std::max(now, account.last + std::min(Delay(account.count), kLongestAccountDelay));
    if (peer.count >= kFreeFailures) {
        at = std::max(at, peer.next);
        peer.next = at + Delay(peer.count);
    }
    return at;
}

void LoginThrottle::Verdict(std::string_view name, std::string_view address, bool right, Clock::time_point now) {
    Failures& account = Find(m_names, name, now);
    Failures& peer = Find(m_addresses, address, now);
    if (right) {
        m_names.erase(m_names.find(name));
        return;
    }
    for (Failures* failures : {&account, &peer}) {
        ++failures->count;
        failures->last = now;
        failures->next = std::max(failures->next, now + Delay(failures->count));
    }
}

}  // namespace zq::server
