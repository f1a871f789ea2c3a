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
constexpr Clock::duration kFirstDelay = seconds(1);
/// With the share that the owner may have to wait for, the owner at a guesser's address gets in within 20 seconds.
constexpr Clock::duration kLongestDelay = seconds(10);

/// Passwords being stretched at once, or waiting for a stretcher: at a few milliseconds each, a fraction of a second's
/// work. The last places are kept for the logins that are most likely their owners'.
constexpr int kMostStretching = 256;
constexpr int kReservedPlaces = 32;
/// The places that one address may hold, of logins and joins together: a household whose devices all log in at once,
/// and few enough that 20 addresses leave more than a third of the places to everyone else.
constexpr int kShareOfPlaces = 8;

/// Failures are forgotten after this long without one.
constexpr Clock::duration kMemory = std::chrono::minutes(10);
constexpr std::size_t kMostAddressesOnAccount = 64;

Clock::duration Delay(int failures) {
    if (failures < kFreeFailures) return {};
    const int doublings = std::min(failures - kFreeFailures, 8);
    return std::min(kFirstDelay * (1 << doublings), kLongestDelay);
}

}  // namespace

template <typename Entry>
Entry* LoginThrottle::Memory<Entry>::Find(std::string_view key) {
    const auto found = m_slots.find(key);
    return found == m_slots.end() ? nullptr : &found->second.entry;
}

template <typename Entry>
bool LoginThrottle::Memory<Entry>::MakeRoom(Clock::time_point now) {
    if (m_slots.size() < m_most) return true;
    if (m_forgettable.empty() || m_forgettable.begin()->first > now) return false;
    const auto oldest = m_forgettable.begin();
    m_slots.erase(oldest->second);
    m_forgettable.erase(oldest);
    return true;
}

template <typename Entry>
Entry& LoginThrottle::Memory<Entry>::Add(std::string_view key) {
    return m_slots.try_emplace(std::string(key)).first->second.entry;
}

template <typename Entry>
void LoginThrottle::Memory<Entry>::Hold(std::string_view key) {
    const auto found = m_slots.find(key);
    if (found == m_slots.end()) return;
    if (const auto from = std::exchange(found->second.forgettableFrom, std::nullopt)) {
        m_forgettable.erase({*from, found->first});
    }
}

template <typename Entry>
void LoginThrottle::Memory<Entry>::LetGo(std::string_view key, Clock::time_point forgettableFrom) {
    const auto found = m_slots.find(key);
    if (found == m_slots.end()) return;
    if (const auto from = std::exchange(found->second.forgettableFrom, forgettableFrom)) {
        m_forgettable.erase({*from, found->first});
    }
    m_forgettable.emplace(forgettableFrom, found->first);
}

Admission::~Admission() {
    if (!m_judged) m_throttle.Release(*this, false);
}

void Admission::Judge(bool right) {
    if (std::exchange(m_judged, true)) return;
    m_throttle.Release(*this, right);
}

void LoginThrottle::UseTestClock() {
    const std::scoped_lock lock(m_mutex);
    if (!m_testTime) m_testTime = Clock::now();
}

void LoginThrottle::MoveClock(Clock::duration step) {
    const std::scoped_lock lock(m_mutex);
    if (m_testTime) *m_testTime += std::max(step, Clock::duration::zero());
}

LoginThrottle::Clock::time_point LoginThrottle::Now() const {
    return m_testTime.value_or(Clock::now());
}

bool LoginThrottle::HasPlace(bool reserved) const {
    return m_stretching < kMostStretching - (reserved ? 0 : kReservedPlaces);
}

bool LoginThrottle::MakeRoomOnAccount(Account& account) {
    if (account.addresses.size() < kMostAddressesOnAccount) return true;
    auto oldest = account.addresses.end();
    for (auto entry = account.addresses.begin(); entry != account.addresses.end(); ++entry) {
        if (entry->second.underWay > 0) continue;
        if (oldest == account.addresses.end() || entry->second.touched < oldest->second.touched) oldest = entry;
    }
    if (oldest == account.addresses.end()) return false;
    account.addresses.erase(oldest);
    return true;
}

LoginThrottle::Peer* LoginThrottle::TakePlace(Peer* peer, std::string_view address, Clock::time_point now) {
    if (peer && peer->places >= kShareOfPlaces) return nullptr;
    if (!peer && !m_peers.MakeRoom(now)) return nullptr;
    if (!peer) peer = &m_peers.Add(address);
    m_peers.Hold(address);
    ++peer->places;
    ++m_stretching;
    return peer;
}

std::shared_ptr<Admission> LoginThrottle::AdmitStretch(std::string_view address) {
    const std::scoped_lock lock(m_mutex);
    if (!HasPlace(false) || !TakePlace(m_peers.Find(address), address, Now())) return {};
    return std::make_shared<Admission>(*this, "", std::string(address), false);
}

std::shared_ptr<Admission> LoginThrottle::AdmitLogin(std::string_view name, std::string_view address, bool known,
                                                     bool ownMade) {
    const std::scoped_lock lock(m_mutex);
    const Clock::time_point now = Now();
    Peer* peer = m_peers.Find(address);
    if (peer && peer->failures > 0 && peer->lastFailure < now - kMemory) peer->failures = 0;
    const int failures = peer ? peer->failures : 0;
    const int underWay = peer ? peer->underWay : 0;
    if (failures >= kFreeFailures && !ownMade && (underWay > 0 || now < peer->lastFailure + Delay(failures))) return {};
    // Players behind one address log in at once, each to an account of their own, and so many as the address's share
    // of the places. What is refused here is not remembered, so that a flood of names cannot fill the table.
    if (peer && peer->places >= kShareOfPlaces) return {};
    Account* account = m_accounts.Find(name);
    const bool likelyOwner = known && (failures == 0 || ownMade) && (!account || account->underWay == 0);
    if (!HasPlace(likelyOwner)) return {};

    double shares = kShares;
    bool clean = true;
    if (account) {
        const double earned = std::chrono::duration<double>(now - account->refilled) / kRefill;
        shares = std::min(kShares, account->shares + std::max(earned, 0.0));
        if (const auto mine = account->addresses.find(address); mine != account->addresses.end()) {
            const bool failedLately = mine->second.failed && mine->second.lastFailure >= now - kMemory;
            clean = mine->second.underWay == 0 && !failedLately;
        }
    }
    if (shares < 1 + (clean ? 0 : kReservedShares)) return {};
    // A full memory forgets only what it can afford to. When all it holds still counts, a new name or address is
    // refused as busy, since forgetting an account would give back its ration.
    if (!account && !m_accounts.MakeRoom(now)) return {};
    if (account && !account->addresses.contains(address) && !MakeRoomOnAccount(*account)) return {};
    peer = TakePlace(peer, address, now);
    if (!peer) return {};

    if (!account) account = &m_accounts.Add(name);
    m_accounts.Hold(name);
    OnAccount& mine = account->addresses[std::string(address)];
    if (mine.failed && mine.lastFailure < now - kMemory) mine.failed = false;
    account->shares = shares - 1;
    account->refilled = now;
    ++account->underWay;
    ++mine.underWay;
    mine.touched = now;
    ++peer->underWay;
    return std::make_shared<Admission>(*this, std::string(name), std::string(address), true);
}

void LoginThrottle::Release(const Admission& admission, bool right) {
    const std::scoped_lock lock(m_mutex);
    const Clock::time_point now = Now();
    --m_stretching;
    if (Peer* peer = m_peers.Find(admission.m_address)) {
        --peer->places;
        if (admission.m_login) {
            --peer->underWay;
            if (!right) {
                ++peer->failures;
                peer->lastFailure = now;
            }
        }
        // An address's failures only slow that address, which a fresh one escapes, so it may be forgotten at once.
        if (peer->places == 0) m_peers.LetGo(admission.m_address, now);
    }
    if (!admission.m_login) return;

    Account* account = m_accounts.Find(admission.m_name);
    if (!account) return;
    --account->underWay;
    if (right) account->shares = std::min(kShares, account->shares + 1);
    if (const auto mine = account->addresses.find(admission.m_address); mine != account->addresses.end()) {
        --mine->second.underWay;
        mine->second.touched = now;
        mine->second.failed = !right;
        mine->second.lastFailure = now;
    }
    // An account may be forgotten once its ration has filled up again, since it would come back full.
    const auto untilFull = std::chrono::duration<double>(kRefill) * std::max(kShares - account->shares, 0.0);
    if (account->underWay == 0) {
        m_accounts.LetGo(admission.m_name, account->refilled + std::chrono::ceil<Clock::duration>(untilFull));
    }
}

void StretchLine::Add(std::string_view address, Job job) {
    const std::scoped_lock lock(m_mutex);
    auto [found, isNew] = m_addresses.try_emplace(std::string(address));
    Address& line = found->second;
    if (isNew) {
        if (const auto rested = m_rested.find(address); rested != m_rested.end()) {
            line.lastTurn = rested->second;
            m_restedByTurn.erase({rested->second, rested->first});
            m_rested.erase(rested);
        }
    }
    if (line.waiting.empty()) {
        line.arrival = ++m_arrivals;
        m_next.emplace(Order{line.lastTurn, line.arrival}, found->first);
    }
    line.waiting.push_back(std::move(job));
}

void StretchLine::RunNext() {
    Job job;
    std::string address;
    {
        const std::scoped_lock lock(m_mutex);
        if (m_next.empty()) return;
        const auto next = m_next.begin();
        address = next->second;
        m_next.erase(next);
        Address& line = m_addresses.find(address)->second;
        job = std::move(line.waiting.front());
        line.waiting.pop_front();
        ++line.running;
        line.lastTurn = ++m_turns;
        if (!line.waiting.empty()) m_next.emplace(Order{line.lastTurn, line.arrival}, address);
        ForgetRested();
    }
    // The job keeps whatever it throws to itself, as the stretchers need.
    job();
    Finished(address);
}

void StretchLine::Finished(const std::string& address) {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_addresses.find(address);
    if (found == m_addresses.end()) return;
    --found->second.running;
    if (found->second.running > 0 || !found->second.waiting.empty()) return;
    m_rested.emplace(address, found->second.lastTurn);
    m_restedByTurn.emplace(found->second.lastTurn, address);
    m_addresses.erase(found);
    ForgetRested();
}

void StretchLine::ForgetRested() {
    while (!m_restedByTurn.empty()) {
        const auto oldest = m_restedByTurn.begin();
        const bool comesFirstAnyway = m_next.empty() || oldest->first < m_next.begin()->first.first;
        if (!comesFirstAnyway && m_restedByTurn.size() <= kMostRested) return;
        m_rested.erase(oldest->second);
        m_restedByTurn.erase(oldest);
    }
}

}  // namespace zq::server
