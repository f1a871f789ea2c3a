#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include "base/Codecs.h"
#include "support/LocalServer.h"
#include "support/RawClient.h"

namespace zq::test {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;
using testing::StartsWith;

inline constexpr int kOk = 200;

/// A patch of "rules.json" that lets any sender say as many lines as fast as it likes.
inline constexpr std::string_view kUnpacedChat = R"({"chat": {"sender": {"per_second": 1000000, "burst": 1000000},
                                                              "address": {"per_second": 1000000, "burst": 1000000},
                                                              "everyone": {"per_second": 1000000, "burst": 1000000}}})";

/// A member of a patch of "rules.json" that lets any player push as much as it likes to others.
inline constexpr std::string_view kUnpacedPushes = R"("pushes": {"sender": {"per_second": 1e12, "burst": 1e12},
                                                              "receiver": {"per_second": 1e12, "burst": 1e12},
                                                              "share": {"per_second": 1e12, "burst": 1e12}})";

/// A patch of "rules.json" that lets a crowd of players join from one address in a day, as the floods of one address
/// do; the game joins one account a device.
inline constexpr std::string_view kCrowdOfOneAddress = R"({"bounds": {"joins_per_address_per_day": 1000000}})";

/// A running server whose calendar starts on a Monday at noon. Its clients last to the end of the test.
class ServerTest : public testing::Test {
protected:
    ServerTest() { server.Start(); }
    /// Patches the content first: file and patch.
    explicit ServerTest(const std::pair<std::string_view, std::string_view>& patch) : ServerTest({patch}) {}
    /// Patches the content first: file and patch, in order.
    explicit ServerTest(std::initializer_list<std::pair<std::string_view, std::string_view>> patches) {
        for (const auto& [file, patch] : patches) server.Patch(file, patch);
        server.Start();
    }
    /// A server started with `options`, its content patched first.
    ServerTest(LocalServer::Options options,
               std::initializer_list<std::pair<std::string_view, std::string_view>> patches)
        : server(std::move(options)) {
        for (const auto& [file, patch] : patches) server.Patch(file, patch);
        server.Start();
    }

    RawClient& Connect() { return m_clients.emplace_back(server.Port()); }

    RawClient& Join(std::string_view name) {
        RawClient& client = Connect();
        client.JoinAs(name);
        return client;
    }

    RawClient& LogIn(std::string_view name, bool automatic = false) {
        RawClient& client = Connect();
        EXPECT_THAT(client.LogInAs(name, automatic), StartsWith(fmt::format("{}|", name)));
        return client;
    }

    /// "http://host:port" of the web port, as a reply names it.
    static std::string WebSite(RawClient& client) {
        const std::string picture = FieldsOf(client.Ask("ge_pu||event_urls|small")).at(3);
        return picture.substr(0, picture.find('/', std::string_view("http://").size()));
    }

    /// Asks the web port, as a device's sign-in does. Empty when it refuses.
    std::string TokenFor(std::string_view service, std::string_view person) {
        const httplib::Params query{{"service", std::string(service)}, {"person", std::string(person)}};
        const auto reply = httplib::Client(WebSite(Connect())).Get("/identity/token", query, httplib::Headers());
        return reply && reply->status == kOk ? reply->body : "";
    }

    /// The social id that a device's sign-in derives for `person`.
    static std::string SocialId(std::string_view service, std::string_view person) {
        return ToHex(Md5(fmt::format("{}:{}", service, person)));
    }

    void Reconfigure(std::string_view file, std::string_view patch) {
        server.Patch(file, patch);
        server.Restart();
    }

    LocalServer server{{.now = "2027-01-04T12:00:00Z"}};

private:
    std::deque<RawClient> m_clients;
};

/// Sends the requests in order, and expects each to get the answer beside it.
inline void ExpectAnswers(RawClient& client, const std::vector<std::pair<std::string, std::string>>& exchanges) {
    for (const auto& [request, answer] : exchanges) EXPECT_EQ(client.Ask(request), answer) << request.substr(0, 80);
}

/// Text that tries to leave its field, pass for a push and break the database.
inline const std::string kHostileText = "a|b`|\\`CHAT|x'); DROP TABLE accounts; -- [ff0000]☄";

}  // namespace zq::test
