/*
 * Checks that the local game server accepts the identities that the phone's sign-in services vouch
 * for. Each pass sets an owner on the phone, links that owner's identity to the player "ann", and
 * then logs in with it from a new connection. Three owners and two services give six links, each
 * under a type of its own, type1 to type6.
 */
#include <fmt/core.h>

#include "DeviceTest.h"
#include "device/Phone.h"
#include "device/accounts/Identity.h"
#include "device/network/WebRequest.h"
#include "support/LocalServer.h"
#include "support/RawClient.h"

namespace zq::device {
namespace {

using testing::StartsWith;

class AccountsTest : public test::DeviceTest {
protected:
    AccountsTest() { server.Start(); }

    std::string FetchToken(std::string_view service) {
        WebRequest request = WebRequest::Get(
            fmt::format("http://127.0.0.1:{}/identity/token?{}", server.Port() + 1, Identity::TokenQuery(service)));
        while (!request.IsDone()) continue;
        EXPECT_EQ(request.Error(), "");
        return request.Bytes();
    }

    test::LocalServer server;
};

TEST_F(AccountsTest, TheGameServerVouchesForWhomTheStandInsSignIn) {
    test::RawClient(server.Port()).JoinAs("ann");
    int linked = 0;
    // The characters &, = and % have a meaning of their own in a URL query, so these owners show
    // whether id and token still match.
    for (const char* owner : {"", "mira & co=1?", "Ünï/%20"}) {
        Phone::Current().owner = owner;
        for (const std::string_view service : {kRecordsService, kSocialService}) {
            const std::string type = fmt::format("type{}", ++linked);
            const std::string id = Identity::For(service).id;
            test::RawClient linker(server.Port());
            linker.LogInAs("ann");
            // The link and the login each fetch a token of their own, so neither relies on one
            // being accepted twice.
            EXPECT_EQ(linker.Ask(fmt::format("li||{}|{}|{}", type, id, FetchToken(service))), "ok");
            EXPECT_THAT(test::RawClient(server.Port())
                            .Ask(fmt::format("login_s||{}|{}|{}|en|pc_web|q", type, id, FetchToken(service))),
                        StartsWith("ann|"))
                << owner << ' ' << service;
        }
    }
}

}  // namespace
}  // namespace zq::device
