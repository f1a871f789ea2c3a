#include "server/store/Password.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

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

using Clock = LoginThrottle::Clock;
using std::chrono::seconds;

/// An account's ration: this many verdicts at once, and one more each period.
constexpr double kShares = 10;
constexpr Clock::duration kRefill = seconds(6);
/// Shares that only an address with no failure on the account and no attempt on it under way may take.
constexpr double kReservedShares = 3;

/// An address's failures that cost it nothing.
constexpr int kFreeFailures = 3;
/// Attempts that an address may have under way while its failures are free, besides those most likely its owners'.
constexpr int kMostUnderWay = 8;
constexpr Clock::duration kFirstDelay = seconds(1);
/// With the share that the owner may have to wait for, the owner at a guesser's address gets in within 20 seconds.
constexpr Clock::duration kLongestDelay = seconds(10);

/// Passwords being stretched at once, or waiting for a stretcher: at a few milliseconds each, a fraction of a second's
/// work. The last places are kept for the logins that are most likely their owners'.
constexpr int kMostStretching = 256;
constexpr int kReservedPlaces = 32;

/// Failures are forgotten after this long without one.
constexpr Clock::duration kMemory = std::chrono::minutes(10);
/// Names and addresses remembered at once; the longest untouched are forgotten first.
constexpr std::size_t kMostRemembered = 10'000;
constexpr std::size_t kMostAddressesOnAccount = 64;

Clock::duration Delay(int failures) {
    if (failures < kFreeFailures) return {};
    const int doublings = std::min(failures - kFreeFailures, 8);
    return std::min(kFirstDelay * (1 << doublings), kLongestDelay);
}

/// The entry for `key`, made when missing. A full table forgets what is older than the memory, or else the quarter
/// untouched the longest, so that a stream of new keys costs little each; it never forgets one with attempts under way.
template <typename Entry>
Entry& Remembered(std::map<std::string, Entry, std::less<>>& table, std::string_view key, std::size_t most,
                  Clock::time_point now) {
    if (const auto found = table.find(key); found != table.end()) return found->second;
    if (table.size() >= most) {
        std::erase_if(table, [now](const auto& entry) {
            return entry.second.underWay == 0 && entry.second.touched < now - kMemory;
        });
    }
    if (table.size() >= most) {
        std::vector<typename std::map<std::string, Entry, std::less<>>::iterator> idle;
        for (auto entry = table.begin(); entry != table.end(); ++entry) {
            if (entry->second.underWay == 0) idle.push_back(entry);
        }
        const std::size_t forgotten = std::min(idle.size(), std::max<std::size_t>(most / 4, 1));
        const auto byAge = [](const auto& one, const auto& other) {
            return one->second.touched < other->second.touched;
        };
        std::nth_element(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(forgotten), idle.end(), byAge);
        for (std::size_t index = 0; index < forgotten; ++index) table.erase(idle[index]);
    }
    Entry& entry = table.try_emplace(std::string(key)).first->second;
    entry.touched = now;
    return entry;
}

}  // namespace

Admission::~Admission() {
    if (!m_judged) m_throttle.Release(*this, false);
}

void Admission::Judge(bool right) {
    if (std::exchange(m_judged, true)) return;
    m_throttle.Release(*this, right);
}

void LoginThrottle::SetPace(int pace) {
    const std::scoped_lock lock(m_mutex);
    m_originOfThrottle = Now();
    m_origin = Clock::now();
    m_pace = std::max(pace, 0);
}

LoginThrottle::Clock::time_point LoginThrottle::Now() const {
    return m_originOfThrottle + (Clock::now() - m_origin) * m_pace;
}

LoginThrottle::Peer& LoginThrottle::FindPeer(std::string_view address, Clock::time_point now) {
    Peer& peer = Remembered(m_peers, address, kMostRemembered, now);
    if (peer.failures > 0 && peer.lastFailure < now - kMemory) peer.failures = 0;
    peer.touched = now;
    return peer;
}

LoginThrottle::Account& LoginThrottle::FindAccount(std::string_view name, Clock::time_point now) {
    const bool known = m_accounts.contains(name);
    Account& account = Remembered(m_accounts, name, kMostRemembered, now);
    if (!known) {
        account.shares = kShares;
        account.refilled = now;
    }
    const double earned = std::chrono::duration<double>(now - account.refilled) / kRefill;
    account.shares = std::min(kShares, account.shares + std::max(earned, 0.0));
    account.refilled = now;
    account.touched = now;
    return account;
}

bool LoginThrottle::HasPlace(bool reserved) const {
    return m_stretching < kMostStretching - (reserved ? 0 : kReservedPlaces);
}

std::shared_ptr<Admission> LoginThrottle::AdmitStretch() {
    const std::scoped_lock lock(m_mutex);
    if (!HasPlace(false)) return {};
    ++m_stretching;
    return std::make_shared<Admission>(*this, "", "", false);
}

std::shared_ptr<Admission> LoginThrottle::AdmitLogin(std::string_view name, std::string_view address, bool known,
                                                     bool ownMade) {
    const std::scoped_lock lock(m_mutex);
    const Clock::time_point now = Now();
    Peer& peer = FindPeer(address, now);
    const bool waitsItsTurn = peer.failures >= kFreeFailures && !ownMade;
    if (waitsItsTurn && (peer.underWay > 0 || now < peer.lastFailure + Delay(peer.failures))) return {};
    // Players behind one address log in at once, each to an account of their own. What is refused here is not
    // remembered, so that a flood of names cannot fill the table.
    const auto found = m_accounts.find(name);
    const bool likelyOwner =
        known && (peer.failures == 0 || ownMade) && (found == m_accounts.end() || found->second.underWay == 0);
    if (!likelyOwner && peer.underWay >= kMostUnderWay) return {};
    if (!HasPlace(likelyOwner)) return {};
    Account& account = FindAccount(name, now);
    OnAccount& mine = Remembered(account.addresses, address, kMostAddressesOnAccount, now);
    if (mine.failed && mine.lastFailure < now - kMemory) mine.failed = false;
    const bool clean = mine.underWay == 0 && !mine.failed;
    if (account.shares < 1 + (clean ? 0 : kReservedShares)) return {};

    account.shares -= 1;
    ++account.underWay;
    ++mine.underWay;
    mine.touched = now;
    ++peer.underWay;
    ++m_stretching;
    return std::make_shared<Admission>(*this, std::string(name), std::string(address), true);
}

void LoginThrottle::Release(const Admission& admission, bool right) {
    const std::scoped_lock lock(m_mutex);
    const Clock::time_point now = Now();
    --m_stretching;
    if (!admission.m_login) return;

    if (const auto peer = m_peers.find(admission.m_address); peer != m_peers.end()) {
        --peer->second.underWay;
        peer->second.touched = now;
        if (!right) {
            ++peer->second.failures;
            peer->second.lastFailure = now;
        }
    }
    const auto account = m_accounts.find(admission.m_name);
    if (account == m_accounts.end()) return;
    --account->second.underWay;
    if (right) account->second.shares = std::min(kShares, account->second.shares + 1);
    if (const auto mine = account->second.addresses.find(admission.m_address);
        mine != account->second.addresses.end()) {
        --mine->second.underWay;
        mine->second.touched = now;
        mine->second.failed = !right;
        mine->second.lastFailure = now;
    }
}

}  // namespace zq::server
