#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace zq::server {

/// What is stored in place of a password: `rounds:salt:digest`, with a fresh salt.
std::string ProtectPassword(std::string_view password);

bool PasswordMatches(std::string_view password, std::string_view stored);

class LoginThrottle;

/// A place among the passwords being stretched, and for a login its share of the ration, from its admission until
/// it is given up. A login given up without a verdict, because its connection went away meanwhile, counts as a failure.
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
///   an address without recent failures. An address may have a few other attempts under way. Once its recent failures
///   pass a few, it has one at a time, each some seconds after its last failure, longer with each failure up to a
///   limit.
/// - Only so many passwords are stretched at once, so that none waits long. The last places are kept for the logins
///   most likely their owners'.
/// It may be used from any thread.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    /// Makes the throttle's clock run `pace` times as fast as the steady clock from now on, or stand still at 0; tests
    /// use it to let minutes pass, or none while they set a case up.
    void SetPace(int pace);

    /// The admission of a login on `name` from `address`, or nothing when it is refused. `known` tells whether the
    /// account exists, and `ownMade` whether the connection made it, which spares it its address's turn.
    std::shared_ptr<Admission> AdmitLogin(std::string_view name, std::string_view address, bool known, bool ownMade);
    /// A place for a stretch that is no login, or nothing when every place open to it is taken.
    std::shared_ptr<Admission> AdmitStretch();

private:
    friend class Admission;

    struct Peer {
        int failures = 0;
        int underWay = 0;
        Clock::time_point lastFailure;
        Clock::time_point touched;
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
        Clock::time_point touched;
        std::map<std::string, OnAccount, std::less<>> addresses;
    };

    Clock::time_point Now() const;
    Peer& FindPeer(std::string_view address, Clock::time_point now);
    Account& FindAccount(std::string_view name, Clock::time_point now);
    bool HasPlace(bool reserved) const;
    void Release(const Admission& admission, bool right);

    mutable std::mutex m_mutex;
    int m_pace = 1;
    /// When the pace was last set, by the steady clock and by the throttle's own.
    Clock::time_point m_origin = Clock::now();
    Clock::time_point m_originOfThrottle = m_origin;
    std::map<std::string, Peer, std::less<>> m_peers;
    std::map<std::string, Account, std::less<>> m_accounts;
    int m_stretching = 0;
};

}  // namespace zq::server
