#include "server/Paces.h"

#include <algorithm>

namespace zq::server {
namespace {

/// The part of a shared allowance that only a taker within its share may take.
constexpr double kKeptForTheQuiet = 0.5;

/// Whether a taker may take `amount` from a shared allowance with `left`, having `share` left of its own share.
bool MayTakeShared(double left, const Content::Rate& shared, double share, double amount) {
    const double kept = share >= amount ? 0 : shared.burst * kKeptForTheQuiet;
    return left - amount >= kept;
}

}  // namespace

template <typename Key>
double Paces::Allowances<Key>::Left(const Key& key, const Content::Rate& rate, Clock::time_point now) const {
    const auto found = m_left.find(key);
    if (found == m_left.end()) return rate.burst;
    const double seconds = std::max(std::chrono::duration<double>(now - found->second.at).count(), 0.0);
    return std::min(found->second.amount + seconds * rate.perSecond, rate.burst);
}

template <typename Key>
void Paces::Allowances<Key>::Take(const Key& key, double amount, double floor, const Content::Rate& rate,
                                  Clock::time_point now) {
    ForgetFull(rate, now);
    const double left = std::max(Left(key, rate, now) - amount, floor);
    m_left.insert_or_assign(key, Remaining{left, now});
    const auto untilFull = std::chrono::duration<double>((rate.burst - left) / rate.perSecond);
    m_full.push({now + std::chrono::ceil<Clock::duration>(untilFull), key});
}

template <typename Key>
void Paces::Allowances<Key>::ForgetFull(const Content::Rate& rate, Clock::time_point now) {
    // Each take adds one and lets two go that are due, so that those due never pile up, and the rest are no more than
    // the takes that have not filled up again.
    for (int step = 0; step < 2 && !m_full.empty() && m_full.top().at <= now; ++step) {
        if (Left(m_full.top().key, rate, now) >= rate.burst) m_left.erase(m_full.top().key);
        m_full.pop();
    }
}

bool Paces::TakeLine(const Content::Chat& rules, AccountId account, std::string_view address) {
    const Clock::time_point now = Clock::now();
    const std::string at(address);
    // Quiet are the sender and its address both, so that a crowd of fresh accounts behind one address is no quieter
    // than one.
    const double share =
        std::min(m_lineShares.Left(account, rules.share, now), m_lineAddressShares.Left(at, rules.share, now));
    if (m_lineSenders.Left(account, rules.sender, now) < 1 || m_lineAddresses.Left(at, rules.address, now) < 1 ||
        !MayTakeShared(m_lineEveryone.Left(0, rules.everyone, now), rules.everyone, share, 1)) {
        return false;
    }
    m_lineSenders.Take(account, 1, 0, rules.sender, now);
    m_lineAddresses.Take(at, 1, 0, rules.address, now);
    m_lineEveryone.Take(0, 1, 0, rules.everyone, now);
    // A sender who says more than its share falls behind it, and so stays past it for a while after.
    m_lineShares.Take(account, 1, -rules.share.burst, rules.share, now);
    m_lineAddressShares.Take(at, 1, -rules.share.burst, rules.share, now);
    return true;
}

bool Paces::TakePush(const Content::Pushes& rules, AccountId sender, AccountId receiver, std::size_t bytes, Owed owed) {
    const Clock::time_point now = Clock::now();
    const auto amount = static_cast<double>(bytes);
    const std::pair pair{sender, receiver};
    const double share = m_pushShares.Left(pair, rules.share, now);
    if (owed != Owed::Everything && m_pushSenders.Left(sender, rules.sender, now) < amount) return false;
    if (owed == Owed::Nothing &&
        !MayTakeShared(m_pushReceivers.Left(receiver, rules.receiver, now), rules.receiver, share, amount)) {
        return false;
    }
    m_pushSenders.Take(sender, amount, -rules.sender.burst, rules.sender, now);
    m_pushReceivers.Take(receiver, amount, -rules.receiver.burst, rules.receiver, now);
    m_pushShares.Take(pair, amount, -rules.share.burst, rules.share, now);
    return true;
}

}  // namespace zq::server
