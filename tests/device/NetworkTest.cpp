/*
 * Runs web requests and raw sockets against servers on this machine and checks how they end: with
 * an answer, by a refusal, at their time limit or because the network is cut. The web tests get
 * their pages from an HTTP server on a thread of its own; the socket tests talk to the local game
 * server or to a port that hangs. Requests and sockets make progress in the background, so the
 * helpers poll them or wait on futures before a test compares the outcome.
 */
#include <cerrno>
#include <future>
#include <thread>

#include <httplib.h>

#include "DeviceTest.h"
#include "base/Files.h"
#include "device/network/Socket.h"
#include "device/network/WebRequest.h"
#include "support/HungPort.h"
#include "support/LocalServer.h"

namespace zq::device {
namespace {

using namespace testing;

class WebRequestTest : public test::DeviceTest {
protected:
    WebRequestTest() {
        // Writing to a connection that the other side has closed raises SIGPIPE, which by default
        // ends the process. Once it is ignored, the write fails with an error instead.
        std::signal(SIGPIPE, SIG_IGN);
        WriteFile(folder / "secret", "secret");
        m_site.Get("/page", [](const auto&, auto& reply) { reply.set_content("hello", "text/plain"); });
        m_site.Get("/moved", [](const auto&, auto& reply) { reply.set_redirect("/page"); });
        m_site.Get("/loop", [](const auto&, auto& reply) { reply.set_redirect("/loop"); });
        // This redirect leads from the web to a file on disk that does exist, so a client that
        // followed it would return its text.
        m_site.Get("/file", [this](const auto&, auto& reply) { reply.set_redirect(SecretUrl()); });
        m_site.Get("/huge",
                   [](const auto&, auto& reply) { reply.set_content(std::string(9 << 20, 'x'), "image/png"); });
        site = "http://127.0.0.1:" + std::to_string(m_site.bind_to_any_port("127.0.0.1"));
        // The port is bound before the thread starts, so its number can go into site at once. The
        // loop below then holds the tests back until the server runs.
        m_thread = std::jthread([this] { m_site.listen_after_bind(); });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_site.is_running()) {
            if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("the site does not listen");
            std::this_thread::yield();
        }
    }
    // Stopping the server ends listen_after_bind, so that the destructor of m_thread, which runs
    // before that of m_site, can join the thread.
    ~WebRequestTest() override { m_site.stop(); }

    std::string SecretUrl() const { return "file://" + (folder / "secret").string(); }

    /// The body, or "failed". The request's own time limit bounds the wait.
    static std::string Fetch(WebRequest request) {
        while (!request.IsDone()) std::this_thread::yield();
        // A failed request that still kept part of a body gives "failed" plus those bytes, which
        // does not equal the plain "failed" that the tests expect.
        return request.Error().empty() ? request.Bytes() : "failed" + request.Bytes();
    }

    std::string site;

private:
    httplib::Server m_site;
    std::jthread m_thread;
};

TEST_F(WebRequestTest, FetchesOnlyWebPagesOfReasonableSize) {
    EXPECT_EQ(Fetch(WebRequest::Get(site + "/page")), "hello");
    EXPECT_EQ(Fetch(WebRequest::Get(site + "/moved")), "hello");
    for (const std::string& url :
         {site + "/absent", site + "/loop", site + "/file", site + "/huge", SecretUrl(), site.substr(7) + "/page",
          std::string("packaged:/textures/icon.png"), std::string()}) {
        EXPECT_EQ(Fetch(WebRequest::Get(url)), "failed") << url;
    }
    EXPECT_FALSE(Network::IsDownloading());
}

TEST_F(WebRequestTest, APackagedAddressIsDoneAtOnceAndCannotLeaveThePackage) {
    Network::SetReachable(false);
    WebRequest icon = WebRequest::GetTrusted("packaged://textures/icon.png");
    EXPECT_TRUE(icon.IsDone());
    EXPECT_EQ(icon.Bytes(), Resources::Read("textures/icon.png"));

    // The relative path climbs out of the resource folder to a file that exists, so a failure
    // means that the address was refused and not that nothing was found.
    const std::string escape = std::filesystem::relative(folder / "secret", Resources::Folder());
    for (const std::string& url : {"packaged:/" + escape, "packaged:/" + (folder / "secret").string(), SecretUrl()}) {
        EXPECT_EQ(Fetch(WebRequest::GetTrusted(url)), "failed") << url;
    }
}

TEST_F(WebRequestTest, CuttingTheNetworkEndsRunningAndNewRequestsAtOnce) {
    WebRequest running = WebRequest::Get(site + "/page");
    EXPECT_TRUE(Network::IsDownloading());
    Network::SetReachable(false);

    // The second request is made after the cut. As the loop's initialiser it stays alive while the
    // loop uses the pointer to it.
    for (WebRequest late = WebRequest::Get(site + "/page"); WebRequest * request : {&running, &late}) {
        EXPECT_TRUE(request->IsDone());
        EXPECT_NE(request->Error(), "");
    }
}

class SocketTest : public test::DeviceTest {
protected:
    void Connect(int port, double limitSeconds = 7) {
        // An address, so that the test needs no name service.
        socket.emplace(Endpoint{"127.0.0.1", port}, limitSeconds,
                       Socket::Receiver{[this](std::string_view bytes) {
                                            greeting.set_value(std::string(bytes));
                                            return true;
                                        },
                                        [this] { closing.set_value(); }});
    }

    /// Until the attempt has ended, and how.
    Socket::Stage Dialled() const {
        // When this limit passes, the stage returned is still Connecting, so the caller's
        // comparison fails instead of the test hanging.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (socket->Progress().stage == Socket::Stage::Connecting && std::chrono::steady_clock::now() < limit) {
            std::this_thread::yield();
        }
        return socket->Progress().stage;
    }

    bool Closes() { return closing.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready; }

    /// What the peer said first, or "nothing" when it said nothing in time.
    std::string Greeting() {
        auto said = greeting.get_future();
        return said.wait_for(std::chrono::seconds(30)) == std::future_status::ready ? said.get() : "nothing";
    }

    test::LocalServer server;
    // A promise can be set once and gives out its future once. So a test can call Greeting and
    // Closes once each, and its sockets together may deliver one greeting and one closing.
    std::promise<std::string> greeting;
    std::promise<void> closing;
    // Declared last and so destroyed first, while the promises that its callbacks set still exist.
    std::optional<Socket> socket;
};

TEST_F(SocketTest, HearsThePeerAndItsEnd) {
    Connect(server.Port());
    // The server has a port number before it starts, but nothing listens there yet.
    EXPECT_EQ(Dialled(), Socket::Stage::NoAnswer);
    EXPECT_FALSE(socket->Send("me"));

    server.Start();
    Connect(server.Port());
    EXPECT_EQ(Dialled(), Socket::Stage::Connected);
    EXPECT_THAT(Greeting(), StartsWith("CHUNK|"));
    server.Kill();
    EXPECT_TRUE(Closes());
}

TEST_F(SocketTest, CuttingTheNetworkClosesItAndRefusesNewOnes) {
    server.Start();
    Connect(server.Port());
    ASSERT_EQ(Dialled(), Socket::Stage::Connected);
    Network::SetReachable(false);

    EXPECT_TRUE(Closes());
    EXPECT_FALSE(socket->Send("me"));
    // The first socket has already set the closing promise, so this refused one must end without
    // calling its closing callback again.
    Connect(server.Port());
    EXPECT_EQ(socket->Progress().stage, Socket::Stage::Failed);
}

TEST_F(SocketTest, AHungCallNeitherBlocksNorOutlastsItsLimitOrTheNetwork) {
    const test::HungPort hung;
    const auto begun = std::chrono::steady_clock::now();
    Connect(hung.Port(), 2);
    // A call that waited for the attempt would come back with it ended, however fast the machine.
    EXPECT_EQ(socket->Progress().stage, Socket::Stage::Connecting);
    EXPECT_FALSE(socket->Send("me"));
    EXPECT_EQ(Dialled(), Socket::Stage::NoAnswer);
    EXPECT_EQ(socket->Progress().error.value(), ETIMEDOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2));

    // Its limit is seven seconds; one that ended only then would have outlasted the network by half of that at least.
    const auto again = std::chrono::steady_clock::now();
    Connect(hung.Port());
    Network::SetReachable(false);
    EXPECT_EQ(socket->Progress().stage, Socket::Stage::Failed);
    EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(3500));
}

TEST(EndpointTest, TakesOnlyAHostWithAPort) {
    EXPECT_THAT(Endpoint::Parse("example.test:47110"), Optional(FieldsAre("example.test", 47110)));
    EXPECT_THAT(Endpoint::Parse("[::1]:1"), Optional(FieldsAre("::1", 1)));
    // Ports run from 1 to 65535, so 0 and 65536 lie just outside the range on either side.
    for (const char* text : {"", "host", ":80", "host:", "host:0", "host:65536", "host:http"}) {
        EXPECT_FALSE(Endpoint::Parse(text)) << text;
    }
}

}  // namespace
}  // namespace zq::device
