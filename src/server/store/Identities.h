#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/store/Database.h"

namespace zq::server {

/// The server stands in for the social networks' identity providers. A token vouches that whoever asked for it knew
/// what a social id derives from; it is the moment of its issue and an HMAC of the id and that moment, under a key
/// that the database keeps.
class Identities {
public:
    /// How long a token lets its id log in. A client logs in again with the same one after every reconnect of its run.
    static constexpr std::int64_t kLifeSeconds = 7 * 86'400;

    /// Makes the key when the database has none yet.
    explicit Identities(Database& db);

    /// The id that a stand-in sign-in of the device derives for its person at `service`.
    static std::string IdOf(std::string_view service, std::string_view person);

    std::string Issue(std::string_view id, std::int64_t now) const;
    /// Whether `token` was issued for `id` and has not expired by `now`.
    bool Vouches(std::string_view token, std::string_view id, std::int64_t now) const;

private:
    std::string Seal(std::string_view id, std::int64_t issued) const;

    std::string m_key;
};

}  // namespace zq::server
