#include "support/Floods.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "ServerTest.h"
#include "server/transport/Places.h"
#include "support/HeapInUse.h"

namespace zq::test {
namespace {

using Clock = std::chrono::steady_clock;
using Floods = ServerTest;

constexpr double kMostMebibytes = kSizeTellsNothing ? 1 << 20 : 96;
/// What the server may keep, after a flood has gone, beyond what it held before.
constexpr double kMostMebibytesKept = kSizeTellsNothing ? 1 << 20 : 8;

/// As much as the longest frame, without its end.
std::string UnfinishedFrame() {
    return std::string(65'000, 'x');
}

/// Whether the client is answered, rather than hung up on because another took its place.
bool Served(RawClient& client) {
    try {
        return client.Ask("ge_pu||ver_and") == "ver_and|1";
    } catch (const std::runtime_error&) {
        return false;
    }
}

/// The 360 places of a server with 1,000 descriptors, each taken by a game that has spoken, the `index`th from
/// `from(index)`.
void FillWithGames(int port, const std::function<std::string(std::size_t)>& from, std::list<RawClient>& games) {
    constexpr std::size_t kPlaces = 360;
    TakeDescriptors(kPlaces + 64, kPlaces + 64);
    for (std::size_t index = 0; index < kPlaces; ++index) {
        ASSERT_TRUE(Served(games.emplace_back(port, from(index)))) << index;
    }
}

/// Connections of `address` that each give way, before they speak, to a newcomer of a fresh address, kept in `others`,
/// until the address is marked.
void MarkByGivingWay(int port, const std::string& address, std::list<RawClient>& others) {
    for (std::size_t silence = 0; silence < server::kSilencesThatMark; ++silence) {
        RawClient marked(port, address);
        others.emplace_back(port, LoopbackAddress(1'000 + silence));
        ASSERT_TRUE(Eventually([&] { return HasEnded(marked.Socket()); })) << silence;
    }
}

/// Newcomers of `address`, one after another, each of which must be turned away.
void ComeAndBeTurnedAway(int port, const std::string& address, int visits) {
    for (int visit = 0; visit < visits; ++visit) {
        const int back = ConnectFrom(port, address);
        ASSERT_TRUE(Eventually([&] { return HasEnded(back); })) << visit << ": turned away";
        close(back);
    }
}

TEST_F(Floods, UnfinishedFramesFromAcrossLoopbackAreBoundedAndTheirMemoryGoesBack) {
    // Fewer, where the limit of open files is low, but always more than the 32 MiB that all may have waiting together.
    const std::size_t stallerCount = TakeDescriptors(2000, 600);
    const double before = server.ResidentMebibytes();
    {
        Stallers stallers(server.Port(), stallerCount, LoopbackAddress, UnfinishedFrame());
        ASSERT_TRUE(Eventually([this] { return UnreadBytes(server.Port()) == 0; }))
            << "the server has not read what they sent";
        EXPECT_EQ(Connect().Ask("ge_pu||ver_and"), "ver_and|1") << "a newcomer is served meanwhile";
        const double peak = server.PeakMebibytes();
        EXPECT_LT(peak, kMostMebibytes);
        RecordProperty("server_peak_MiB", std::to_string(peak));
        EXPECT_GT(stallers.Ended(), 0U) << "the longest holders are dropped";
    }
    double after = 0;
    EXPECT_TRUE(Eventually([&] { return (after = server.ResidentMebibytes()) < before + kMostMebibytesKept; }))
        << "the server kept " << after << " MiB after they closed, and " << before << " before";
    RecordProperty("server_after_MiB", std::to_string(after));
    EXPECT_EQ(Connect().Ask("ge_pu||ver_and"), "ver_and|1");
}

struct Crowding {
    const char* name;
    std::function<std::string(std::size_t)> from;
    /// Where the newcomer comes from.
    std::string newcomer;
    /// The places that the stallers may take: 1,000 descriptors leave the server 360, and 90 for one address.
    std::size_t places;
};

TEST_F(Floods, WhenThePlacesAreTakenANewcomerTakesTheLongestStalledOne) {
    const std::vector<Crowding> crowdings{
        {"from across loopback", LoopbackAddress, LoopbackAddress(100'000), 360},
        {"from one address", [](std::size_t) { return std::string("127.0.0.7"); }, "127.0.0.7", 90},
    };
    constexpr std::size_t kTooMany = 40;
    for (const Crowding& crowding : crowdings) {
        SCOPED_TRACE(crowding.name);
        LocalServer small({.descriptors = 1000});
        small.Start();
        const std::size_t count = crowding.places + kTooMany;
        Stallers stallers(small.Port(), count, crowding.from, "ge_pu|");
        ASSERT_TRUE(Eventually([&] { return stallers.Ended() >= kTooMany; })) << stallers.Ended();

        RawClient newcomer(small.Port(), crowding.newcomer);
        EXPECT_EQ(newcomer.Ask("ge_pu||ver_and"), "ver_and|1");
        EXPECT_TRUE(Eventually([&] { return stallers.Ended() == kTooMany + 1; })) << stallers.Ended();
        for (std::size_t index = 0; index < count; ++index) {
            ASSERT_EQ(stallers.HasEnded(index), index <= kTooMany) << index << ": the oldest give way";
        }
    }
}

TEST_F(Floods, APeerThatHasSpokenKeepsItsPlaceWhileACrowdThatNeverSpeaksComesBackForEveryPlace) {
    LocalServer small({.descriptors = 1000});
    small.Start();
    // Idle since its request, as a game is between its keep-alives.
    RawClient game(small.Port());
    ASSERT_EQ(game.Ask("ge_pu||ver_and"), "ver_and|1");

    // Far more than the 360 places, so that they take each other's places again and again.
    ComingBack crowd(small.Port(), 600, LoopbackAddress);
    ASSERT_TRUE(Eventually([&] { return crowd.Returns() >= 1000; })) << crowd.Returns();
    EXPECT_EQ(game.Ask("ge_pu||ver_and"), "ver_and|1") << "the crowd took the place of a peer that had spoken";
}

TEST_F(Floods, AClientOnASlowLinkIsServedWhileStallersComeBackForEveryPlace) {
    const std::vector<Crowding> crowdings{
        {"from across loopback", LoopbackAddress, LoopbackAddress(100'000), 360},
        {"from one address", [](std::size_t) { return std::string("127.0.0.7"); }, "127.0.0.8", 90},
    };
    for (const Crowding& crowding : crowdings) {
        SCOPED_TRACE(crowding.name);
        LocalServer small({.descriptors = 1000});
        small.Start();
        const ComingBack stallers(small.Port(), crowding.places * 2, crowding.from);
        // Each that comes back has left in silence as often as it takes to mark its address.
        ASSERT_TRUE(Eventually([&stallers] {
            return stallers.FewestReturnsOfTheLatest() >= server::kSilencesThatMark;
        })) << stallers.FewestReturnsOfTheLatest();
        for (int visit = 0; visit < 10; ++visit) {
            RawClient client(small.Port(), crowding.newcomer);
            // Its request takes as long as the crowd takes to come back for every place twice over.
            const std::size_t returns = stallers.Returns();
            ASSERT_TRUE(Eventually([&] { return stallers.Returns() >= returns + 2 * crowding.places; }));
            EXPECT_EQ(client.Ask("ge_pu||ver_and"), "ver_and|1") << visit;
        }
    }
}

TEST_F(Floods, AMarkedAddressThatComesAndGoesTakesNoNewcomersPlaceOnAServerFullOfGames) {
    LocalServer small({.descriptors = 1000});
    small.Start();
    std::list<RawClient> games;
    ASSERT_NO_FATAL_FAILURE(FillWithGames(small.Port(), LoopbackAddress, games));
    const std::string comer = LoopbackAddress(200'000);
    std::list<RawClient> others;
    ASSERT_NO_FATAL_FAILURE(MarkByGivingWay(small.Port(), comer, others));

    RawClient client(small.Port(), LoopbackAddress(200'001));
    // It holds no place when it comes, since the last of its connections has gone.
    ASSERT_NO_FATAL_FAILURE(ComeAndBeTurnedAway(small.Port(), comer, 10));
    EXPECT_TRUE(Served(client)) << "one address that comes and goes took the place of a newcomer";
}

TEST_F(Floods, NewcomersTurnedAwayLeaveNothingBehind) {
    LocalServer small({.descriptors = 1000});
    small.Start();
    std::list<RawClient> games;
    ASSERT_NO_FATAL_FAILURE(FillWithGames(small.Port(), LoopbackAddress, games));
    const std::string comer = LoopbackAddress(200'000);
    std::list<RawClient> others;
    ASSERT_NO_FATAL_FAILURE(MarkByGivingWay(small.Port(), comer, others));
    const auto open = [&small] { return OpenDescriptors(small.ProcessId()); };
    const std::size_t before = open();

    // More than the descriptors kept for newcomers, and than the places.
    ASSERT_NO_FATAL_FAILURE(ComeAndBeTurnedAway(small.Port(), comer, 1'000));
    EXPECT_TRUE(Eventually([&] { return open() <= before; })) << open() << " open, and " << before << " before";
    EXPECT_TRUE(Served(others.back())) << "the newcomer kept its place";
    EXPECT_TRUE(Served(games.back()));
    EXPECT_EQ(small.Terminate(), 0) << small.Errors();
}

TEST_F(Floods, AHouseholdsGameKeepsItsPlaceWhenItsNextDeviceComesWhileStallersHoldTheRest) {
    LocalServer small({.descriptors = 1000});
    small.Start();
    const std::string household = LoopbackAddress(200'000);
    RawClient game(small.Port(), household);
    ASSERT_TRUE(Served(game));
    // A crowd from fresh addresses, which is not marked, takes every other place without a whole frame.
    Stallers stallers(small.Port(), 359, LoopbackAddress, "ge_pu|");
    ASSERT_TRUE(Eventually([&] { return UnreadBytes(small.Port()) == 0; })) << "the server has not read them";
    RawClient device(small.Port(), household);
    EXPECT_TRUE(Served(game)) << "the household's game gave way to its next device, before a staller";
    EXPECT_TRUE(Served(device));
    EXPECT_EQ(stallers.Ended(), 1U);
}

TEST_F(Floods, AFloodOfEmptyFramesIsTakenInTurns) {
    RawClient& flooder = Connect();
    RawClient& bystander = Connect();
    const std::string empty(1 << 20, '\0');
    for (int megabyte = 0; megabyte < 512; ++megabyte) flooder.SendBytes(empty);
    EXPECT_EQ(bystander.Ask("ge_pu||ver_and"), "ver_and|1");
    EXPECT_EQ(flooder.Ask("ge_pu||ver_and"), "ver_and|1");
}

TEST_F(Floods, AConnectionWithoutAWholeFrameHasADeadline) {
    Reconfigure("rules.json", R"({"first_frame_seconds": 1})");
    RawClient& speaker = Connect();
    ASSERT_EQ(speaker.Ask("ge_pu||ver_and"), "ver_and|1");
    const int silent = ConnectFrom(server.Port(), "127.0.0.2");
    const int unfinished = ConnectFrom(server.Port(), "127.0.0.3");
    const int trickler = ConnectFrom(server.Port(), "127.0.0.4");
    const std::string_view half = "ge_pu||ver_";
    send(unfinished, half.data(), half.size(), MSG_NOSIGNAL);

    // The trickler sends a byte every 50 ms of a frame that never ends, until the server closes it.
    const auto start = Clock::now();
    const bool ended = Eventually([&] {
        send(trickler, "x", 1, MSG_NOSIGNAL);
        return HasEnded(silent) && HasEnded(unfinished) && HasEnded(trickler);
    });
    const auto took = Clock::now() - start;
    EXPECT_TRUE(ended) << "each got 1 s for its first whole frame";
    EXPECT_GT(took, std::chrono::milliseconds(500)) << "none was closed before its time";
    for (const int socket : {silent, unfinished, trickler}) close(socket);
    EXPECT_EQ(speaker.Ask("ge_pu||ver_and"), "ver_and|1") << "one that has spoken has the idle limit";
}

TEST_F(Floods, StallersOfTheWebPortWhoComeBackLeaveRoomForOthers) {
    const std::string site = WebSite(Connect());
    const int port = std::stoi(site.substr(site.rfind(':') + 1));
    const std::vector<Crowding> crowdings{
        {"from one address", [](std::size_t) { return std::string("127.0.0.1"); }, "127.0.0.2", 0},
        {"from across loopback", LoopbackAddress, LoopbackAddress(100'000), 0},
    };
    constexpr std::size_t kStallers = 600;
    constexpr int kFetches = 20;
    for (const Crowding& crowding : crowdings) {
        SCOPED_TRACE(crowding.name);
        const ComingBack stallers(port, kStallers, crowding.from);
        ASSERT_TRUE(Eventually([&stallers] {
            return stallers.FewestReturnsOfTheLatest() >= server::kSilencesThatMark;
        })) << "the places were never taken often enough to mark the crowd: "
            << stallers.FewestReturnsOfTheLatest();
        auto longest = Clock::duration::zero();
        for (int fetch = 0; fetch < kFetches; ++fetch) {
            const auto start = Clock::now();
            EXPECT_THAT(Fetch(port, crowding.newcomer, "/identity/token?service=google&person=ann"),
                        StartsWith("HTTP/1.1 200 OK"))
                << fetch;
            longest = std::max(longest, Clock::now() - start);
        }
        RecordProperty(std::string("longest_fetch_ms ") + crowding.name,
                       std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
    }
}

}  // namespace
}  // namespace zq::test
