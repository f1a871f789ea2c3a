#pragma once

#include <optional>
#include <utility>

namespace zq::server {

/// Thrown to answer a request with a code instead of a reply. Whatever the request changed is undone.
enum class Refusal {
    BadChecksum = 0,
    NotServed = 1,
    Busy = 3,
    LoggedInElsewhere = 4,
    Failed = 10,
    NotLoggedIn = 11,
    Invalid = 12,
    UnknownAccount = 13,
    Taken = 15,
    WrongPassword = 18,
    BadSocialToken = 20,
    /// A join when every account is in use, which trying later will not mend.
    Full = 21,
};

inline void Require(bool holds, Refusal otherwise = Refusal::Invalid) {
    if (!holds) throw otherwise;
}

template <class Value>
const Value& Required(const Value* found, Refusal otherwise = Refusal::Invalid) {
    Require(found != nullptr, otherwise);
    return *found;
}

template <class Value>
Value Required(std::optional<Value> found, Refusal otherwise = Refusal::Invalid) {
    Require(found.has_value(), otherwise);
    return *std::move(found);
}

}  // namespace zq::server
