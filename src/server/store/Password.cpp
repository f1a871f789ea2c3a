#include "server/store/Password.h"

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

// Every other player waits while a password is stretched; this many rounds take a few milliseconds.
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

}  // namespace zq::server
