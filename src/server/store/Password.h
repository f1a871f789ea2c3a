#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zq::server {

/// What is stored in place of a password: `rounds:salt:digest`, with a fresh salt.
std::string ProtectPassword(std::string_view password);

bool PasswordMatches(std::string_view password, std::string_view stored);

class LoginThrottle;

/// A place among the passwords being stretched, counted against its address's share, and for a login its share of the
/// ration, from its admission until it is given up. A login given up without a verdict, because its connection went
/// away meanwhile, counts as a failure.
class Admission {
public:
    Admission(LoginThrottle& throttle, std::string name, std::string address, bool login)
        : m_throttle(throttle), m_name(std::move(name)), m_address(std::move(address)), m_login(login) {}
    ~Admission();
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

    void Judge(bool right);

private:
    friend class LoginThrottle;

    LoginThrottle& m_throttle;
    std::string m_name;
    std::string m_address;
    bool m_login;
    bool m_judged = false;
};

/// Thrown by a handler that needs a password stretched. Stretching takes milliseconds, so it happens elsewhere, and the
/// request is served again afterwards with the outcome of `work` in its session, under the name `from`.
struct StretchFirst {
    std::chrono::steady_clock::time_point notBefore;
    std::string from;
    std::function<std::string()> work;
    std::shared_ptr<Admission> admission;
};

/// Login attempts, counted when they arrive, by account name and by the peer's address; and the passwords being
/// stretched, of logins and joins together. An attempt that may not be judged now is refused at once.
/// - An account has a ration of verdicts, refilled at a steady rate, which all addresses and connections share. An
///   attempt takes its share when it arrives, and a right password gives it back. The last few shares are kept for an
///   address that has no failure on the account and no attempt on it under way.
/// - A login is most likely its owner's when it is on an account that exists and has no other attempt under way, from
///   an address without recent failures. Once an address's recent failures pass a few, it has one attempt at a time,
///   each some seconds after its last failure, longer with each failure up to a limit.
/// - Only so many passwords are stretched at once, so that none waits long, and each address holds a few of those
///   places at the most, whatever it stretches them for, so that a crowd of a few addresses leaves most of them to
///   others. The last places are kept for the logins most likely their owners'.
/// - So many names and addresses are remembered. An account is forgotten only once its ration is full again and
///   nothing is under way on it, so that forgetting never gives a ration back; when none may be, a login to a name
///   that is not remembered is refused. An address is forgotten once nothing is under way from it, the one let go
///   longest ago first, since a fresh address would start as clean.
/// It may be used from any thread.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    /// Makes the throttle's clock stand still from now on but for the steps of `MoveClock`, so that a test knows the
    /// throttle's time from what it has stepped, however fast the machine.
    void UseTestClock();
    /// Moves the test clock on; nothing without one.
    void MoveClock(Clock::duration step);

    /// The admission of a login on `name` from `address`, or nothing when it is refused. `known` tells whether the
    /// account exists, and `ownMade` whether the connection made it, which spares it its address's turn.
    std::shared_ptr<Admission> AdmitLogin(std::string_view name, std::string_view address, bool known, bool ownMade);
    /// A place for a stretch from `address` that is no login, or nothing when every place open to it is taken.
    std::shared_ptr<Admission> AdmitStretch(std::string_view address);

private:
    friend class Admission;

    /// Names and addresses remembered at once.
    static constexpr std::size_t kMostRemembered = 10'000;

    /// At most `most` entries by key. Those that nothing holds are also kept in the order of the moment from which
    /// they may be forgotten, so that room is made in a few steps, never by a walk through them all.
    template <typename Entry>
    class Memory {
    public:
        explicit Memory(std::size_t most) : m_most(most) {}

        Entry* Find(std::string_view key);
        /// Whether an entry may be added, after forgetting the one that may be forgotten longest, if it must.
        bool MakeRoom(Clock::time_point now);
        /// A new entry, held.
        Entry& Add(std::string_view key);
        /// Keeps the entry from being forgotten until it is let go.
        void Hold(std::string_view key);
        void LetGo(std::string_view key, Clock::time_point forgettableFrom);

    private:
        struct Slot {
            Entry entry;
            std::optional<Clock::time_point> forgettableFrom;
        };

        std::size_t m_most;
        std::map<std::string, Slot, std::less<>> m_slots;
        std::set<std::pair<Clock::time_point, std::string>> m_forgettable;
    };

    struct Peer {
        int failures = 0;
        /// Its logins under way.
        int underWay = 0;
        /// Its places among the passwords being stretched, of logins and joins.
        int places = 0;
        Clock::time_point lastFailure;
    };
    /// What one address did on one account.
    struct OnAccount {
        int underWay = 0;
        bool failed = false;
        Clock::time_point lastFailure;
        Clock::time_point touched;
    };
    struct Account {
        int underWay = 0;
        double shares = 0;
        Clock::time_point refilled;
        std::map<std::string, OnAccount, std::less<>> addresses;
    };

    Clock::time_point Now() const;
    /// Makes room for one more address on the account by forgetting the address touched longest ago with nothing under
    /// way, if it must. A fresh address would be as clean, so that gives nobody more. There are few to look at.
    static bool MakeRoomOnAccount(Account& account);
    bool HasPlace(bool reserved) const;
    /// The address's entry, held for one more place, or nothing when it has its share or none can be remembered.
    Peer* TakePlace(Peer* peer, std::string_view address, Clock::time_point now);
    void Release(const Admission& admission, bool right);

    mutable std::mutex m_mutex;
    /// The test clock's time, when it has one.
    std::optional<Clock::time_point> m_testTime;
    Memory<Peer> m_peers{kMostRemembered};
    Memory<Account> m_accounts{kMostRemembered};
    int m_stretching = 0;
};

/// Stretches that wait for a stretcher, served by address in turn: the next is always one of the address whose last
/// stretch began longest ago, an address new to the line first. An address's last turn is remembered after its
/// stretches have finished, so that one that asks again only once its last is done, and so never has one waiting when
/// its turn is over, comes back behind those still waiting rather than first. So a login waits behind at most about
/// one stretch of each other address, however many each of them has waiting or however it times them. It may be used
/// from any thread.
class StretchLine {
public:
    using Job = std::function<void()>;

    /// Puts `job` in line for `address`. Each job needs one call of `RunNext` to run, from any stretcher.
    void Add(std::string_view address, Job job);
    /// Runs the job whose turn it is, if any is waiting.
    void RunNext();

private:
    struct Address {
        std::deque<Job> waiting;
        /// Its stretches running now.
        int running = 0;
        /// The turn at which its last stretch began, 0 for none since it came into line.
        std::uint64_t lastTurn = 0;
        /// When it last came into line, for the order among those with the same turn.
        std::uint64_t arrival = 0;
    };
    using Order = std::pair<std::uint64_t, std::uint64_t>;

    /// Addresses whose stretches have all finished, remembered by their last turn.
    static constexpr std::size_t kMostRested = 1024;

    void Finished(const std::string& address);
    /// Forgets the rested addresses whose last turn is older than that of every address waiting, which would come
    /// before those anyway, and the oldest past the most remembered: a login that waits behind a stretch of each of
    /// that many waits seconds already.
    void ForgetRested();

    std::mutex m_mutex;
    /// The addresses with stretches waiting or running. No more are in line than there are places to stretch.
    std::map<std::string, Address, std::less<>> m_addresses;
    /// Those with stretches waiting, next first.
    std::map<Order, std::string> m_next;
    /// The last turns of addresses that have left the line, by address and by turn.
    std::map<std::string, std::uint64_t, std::less<>> m_rested;
    std::set<std::pair<std::uint64_t, std::string>> m_restedByTurn;
    std::uint64_t m_turns = 0;
    std::uint64_t m_arrivals = 0;
};

}  // namespace zq::server
