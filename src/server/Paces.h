#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <queue>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/Content.h"
#include "server/Session.h"

namespace zq::server {

/// The paces of what a player makes the server send to other players: chat lines, and pushes to one other. They live in
/// memory and count on the steady clock.
/// - A chat line takes one from its account's allowance, its address's (which all accounts of one address share) and
///   everyone's, which is what each reader receives. The last half of everyone's is kept for senders within their
///   share: those who, and whose address, have said little lately. So when lines come faster than readers take them,
///   those who have said the most lately are refused, and a quiet sender is refused only when the quiet ones alone say
///   more than that.
/// - A push to another player takes its bytes from its sender's allowance and its receiver's, whose last half is kept
///   alike for senders within their share of pushes to that receiver. What the server owes a receiver (the pairing
///   and the result of its match) is always sent, and counted. A relay from the receiver's opponent passes its
///   sender's allowance alone, so that the receiver's friends cannot make the opponent silent by spending the
///   receiver's.
/// An allowance that has filled up again is forgotten, since it would come back as full; finding which takes a few
/// steps, never a walk through them all.
class Paces {
public:
    using Clock = std::chrono::steady_clock;

    /// Takes a line of `account` at `address`, or answers false and takes nothing.
    bool TakeLine(const Content::Chat& rules, AccountId account, std::string_view address);
    /// What a push is owed of the paces: nothing; its receiver's room, which what others push to the receiver must not
    /// take from it (a relay to the sender's own opponent, which the match needs and its own bounds pace); or all.
    enum class Owed { Nothing, ReceiversRoom, Everything };

    /// Takes a push of `bytes` from `sender` to `receiver`, or answers false and takes nothing. What it is owed it
    /// takes whatever is left, and counts all the same.
    bool TakePush(const Content::Pushes& rules, AccountId sender, AccountId receiver, std::size_t bytes, Owed owed);

private:
    /// Allowances by key, all with the same rate, full for any key that is not remembered.
    template <typename Key>
    class Allowances {
    public:
        double Left(const Key& key, const Content::Rate& rate, Clock::time_point now) const;
        /// Takes `amount`, leaving no less than `floor`.
        void Take(const Key& key, double amount, double floor, const Content::Rate& rate, Clock::time_point now);

    private:
        struct Remaining {
            double amount;
            Clock::time_point at;
        };
        /// When an allowance will be full, as of one take.
        struct Full {
            Clock::time_point at;
            Key key;

            bool operator>(const Full& other) const { return at > other.at; }
        };

        void ForgetFull(const Content::Rate& rate, Clock::time_point now);

        std::map<Key, Remaining> m_left;
        /// One for each take, the earliest first. One whose key has been taken from since is passed over.
        std::priority_queue<Full, std::vector<Full>, std::greater<>> m_full;
    };

    Allowances<AccountId> m_lineSenders;
    Allowances<std::string> m_lineAddresses;
    Allowances<int> m_lineEveryone;
    Allowances<AccountId> m_lineShares;
    Allowances<std::string> m_lineAddressShares;
    Allowances<AccountId> m_pushSenders;
    Allowances<AccountId> m_pushReceivers;
    Allowances<std::pair<AccountId, AccountId>> m_pushShares;
};

}  // namespace zq::server
