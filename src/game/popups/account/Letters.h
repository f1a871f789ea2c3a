#pragma once

#include <string>

namespace zq {

/// An e-mail that the game composes.
struct Letter {
    std::string subject;
    std::string body;
};

/// The form that the player fills in for the support, in Korean or English by the device's language.
Letter SupportLetter();

/// In HTML, in the player's language. Its link confirms `address` for the present account.
Letter VerificationLetter(const std::string& address);

}  // namespace zq
