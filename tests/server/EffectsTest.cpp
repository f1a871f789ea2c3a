// What a request leaves to do once it has been answered, served in this process with sessions of the test's own.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/LogCapture.h"
#include "server/Service.h"
#include "support/RawClient.h"
#include "support/TemporaryFolder.h"
#include "wire/Frames.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

/// A connection of the test's own, which keeps every frame that it is sent, or breaks on its pushes.
struct Peer {
    explicit Peer(server::Service& service, bool breaksOnPushes = false) : m_service(service) {
        session.send = [this, breaksOnPushes](std::string_view text) {
            if (wire::IsPush(text) && breaksOnPushes) throw std::runtime_error("the connection broke");
            frames.emplace_back(text);
        };
        m_service.Greet(session);
        frames.clear();
    }
    ~Peer() { m_service.Forget(session); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    /// Every frame that the request brought.
    std::vector<std::string> Ask(std::string_view request) {
        frames.clear();
        m_service.Answer(session, session.checksum.Seal(request));
        return frames;
    }

    void JoinAs(std::string_view name) {
        Ask(fmt::format("jo||{}|{}|||||0|pc|", name, RawClient::kPassword));
        Ask(fmt::format("login||{}|{}|en|pc_web|ver_and:1", name, RawClient::kPassword));
        Ask(fmt::format("se||nick|{}", name));
    }

    server::Session session;
    std::vector<std::string> frames;

private:
    server::Service& m_service;
};

TEST(Effects, OneThatFailsAfterTheReplyIsLoggedAndBringsTheSenderNoSecondReply) {
    const TemporaryFolder folder;
    server::Service service(server::Content::Load(ProgramFolder().parent_path() / "share/zanquorim/server"),
                            folder / "server.db", std::nullopt);
    Peer speaker(service);
    Peer reader(service, true);
    speaker.JoinAs("ann");
    reader.JoinAs("bob");

    LogCapture log;
    const std::vector<std::string> frames = speaker.Ask("chat||send|hello");
    ASSERT_THAT(frames, SizeIs(2)) << "the reply, and the line to the speaker itself";
    EXPECT_EQ(frames.front(), speaker.session.checksum.Seal("chat||send|ok"));
    EXPECT_TRUE(wire::IsPush(frames.back()));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("the connection broke")));
    EXPECT_THAT(speaker.Ask("ge||nick"), ElementsAre(speaker.session.checksum.Seal("ge||ann")));
}

}  // namespace
}  // namespace zq::test
