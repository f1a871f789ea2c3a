#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zq::server {

/// What is stored in place of a password: `rounds:salt:digest`, with a fresh salt.
std::string ProtectPassword(std::string_view password);

bool PasswordMatches(std::string_view password, std::string_view stored);

/// Thrown by a handler that needs a password stretched. Stretching takes milliseconds, so it happens elsewhere, and the
/// request is served again afterwards with the outcome of `work` in its session, under the name `from`.
struct StretchFirst {
    std::chrono::steady_clock::time_point notBefore;
    std::string from;
    std::function<std::string()> work;
};

/// Failed logins, by account name and by the peer's address, and how long the next verdict on them waits.
/// A few failures are free. After them each verdict for an address waits longer, up to a quarter of a minute, and the
/// verdicts for one address come one after the other however many connections ask. An account's failures delay its
/// verdicts by a few seconds at most, so that its owner still gets in from elsewhere.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    /// When an attempt on `name` from `address` may be answered, right or wrong. It is answered then either way.
    Clock::time_point Attempt(std::string_view name, std::string_view address, Clock::time_point now);
    void Verdict(std::string_view name, std::string_view address, bool right, Clock::time_point now);

private:
    struct Failures {
        int count = 0;
        Clock::time_point last;
        /// An address's next verdict comes no sooner.
        Clock::time_point next;
    };
    using Table = std::map<std::string, Failures, std::less<>>;

    static Failures& Find(Table& table, std::string_view key, Clock::time_point now);

    Table m_names;
    Table m_addresses;
};

}  // namespace zq::server
