/*
 * Issues and checks tokens that tie an id to a moment. The constructor fetches the key from the
 * database or makes it there, and Issue and Vouches both go through Seal, so a token passes only
 * with the same id, moment and key. Tokens are not stored: a change of the key ends all that were
 * issued.
 */
#include "server/store/Identities.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "base/Codecs.h"
#include "base/Numbers.h"

namespace zq::server {
namespace {

constexpr std::size_t kKeyBytes = 32;
/// The web port reads the calendar apart from the game port, and may be a second ahead of it.
constexpr std::int64_t kClockSlack = 2;

// Gives 64 hex digits for the 32 bytes. Seal uses that text itself as the key, without decoding
// it.
std::string FreshKey() {
    std::array<unsigned char, kKeyBytes> key{};
    if (RAND_bytes(key.data(), key.size()) != 1) throw std::runtime_error("cannot draw a key");
    return fmt::format("{:02x}", fmt::join(key, ""));
}

}  // namespace

Identities::Identities(Database& db) {
    if (const auto stored = db.Row("SELECT value FROM secrets WHERE name = 'identity_key'")) {
        m_key = stored->Text(0);
        return;
    }
    // Another connection may have made one meanwhile.
    db.Run("INSERT OR IGNORE INTO secrets VALUES ('identity_key', ?)", FreshKey());
    // Read back because the insert may have been ignored: then the stored key counts, and tokens
    // sealed with the fresh one would fail elsewhere.
    m_key = db.Row("SELECT value FROM secrets WHERE name = 'identity_key'").value().Text(0);
}

std::string Identities::IdOf(std::string_view service, std::string_view person) {
    // The device derives the same.
    return ToHex(Md5(fmt::format("{}:{}", service, person)));
}

std::string Identities::Issue(std::string_view id, std::int64_t now) const {
    return fmt::format("{}.{}", now, Seal(id, now));
}

bool Identities::Vouches(std::string_view token, std::string_view id, std::int64_t now) const {
    const std::size_t dot = token.find('.');
    if (dot == std::string_view::npos) return false;
    const auto issued = TryParseInt64(token.substr(0, dot));
    // With `now` at 1,000,000, moments from 395,200 to 1,000,002 pass, both ends included.
    if (!issued || *issued > now + kClockSlack || now - *issued > kLifeSeconds) return false;
    const std::string expected = Seal(id, *issued);
    const std::string_view offered = token.substr(dot + 1);
    // The sizes are compared first because CRYPTO_memcmp reads that many bytes of both. Its time
    // does not depend on where they differ.
    return offered.size() == expected.size() && CRYPTO_memcmp(offered.data(), expected.data(), expected.size()) == 0;
}

std::string Identities::Seal(std::string_view id, std::int64_t issued) const {
    // The moment holds no colon, so the first one ends it, and two different pairs never give the
    // same message.
    const std::string message = fmt::format("{}:{}", issued, id);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    const unsigned char* done =
        HMAC(EVP_sha256(), m_key.data(), static_cast<int>(m_key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &length);
    if (!done) throw std::runtime_error("cannot seal a token");
    return ToHex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

}  // namespace zq::server
