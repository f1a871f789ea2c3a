#include "server/transport/Places.h"

#include <chrono>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace zq::server {
namespace {

/// Kept for as long as a test lasts.
constexpr auto kForever = std::chrono::steady_clock::time_point::max();

struct Peer {
    std::string address;
    std::optional<Places<Peer>::Place> place;
};

/// Peers that join from their addresses, and whoever gives way for each of them.
class PlacesTest : public testing::Test {
protected:
    PlacesTest(std::size_t inAll, std::size_t fromOneAddress) : places(inAll, fromOneAddress) {}

    /// The peer that gave way, or nobody.
    Peer* Join(Peer& peer) {
        Peer* givesWay = places.Join(peer, peer.place, peer.address);
        EXPECT_TRUE(peer.place);
        if (givesWay) EXPECT_FALSE(givesWay->place) << "one that gives way has no place any more";
        return givesWay;
    }

    Places<Peer> places;
};

class OnePlaceToAnAddress : public PlacesTest {
protected:
    OnePlaceToAnAddress() : PlacesTest(8, 1) {}
};

TEST_F(OnePlaceToAnAddress, ANewcomerTakesThePlaceOfTheOnlyOneOfItsAddress) {
    Peer first{"127.0.0.2"};
    Peer second{"127.0.0.2"};
    Peer third{"127.0.0.2"};
    EXPECT_EQ(Join(first), nullptr);
    // The one that gives way was the last of its address, whose lines it erases on leaving.
    EXPECT_EQ(Join(second), &first);
    places.MovedOn(second.place);
    places.Keep(second.place, kForever);
    EXPECT_EQ(Join(third), &second) << "kept, but the only place that its address has";
    EXPECT_EQ(places.Taken(), 1);
    places.MovedOn(third.place);
    places.Leave(third.place);
    EXPECT_EQ(places.Taken(), 0);
}

class ThreePlaces : public PlacesTest {
protected:
    ThreePlaces() : PlacesTest(3, 3) {}
};

TEST_F(ThreePlaces, OneThatIsKeptGivesWayOnlyWhenEveryOtherIsKept) {
    std::vector<Peer> peers(8, Peer{"127.0.0.3"});
    Peer& duelling = peers[0];
    Join(duelling);
    places.MovedOn(duelling.place);
    places.Keep(duelling.place, kForever);
    Join(peers[1]);
    places.MovedOn(peers[1].place);
    Join(peers[2]);

    // A crowd that keeps coming and moving on takes one another's places, the silent ones' first.
    EXPECT_EQ(Join(peers[3]), &peers[2]);
    places.MovedOn(peers[3].place);
    EXPECT_EQ(Join(peers[4]), &peers[1]);
    places.MovedOn(peers[4].place);
    places.MovedOn(duelling.place);
    EXPECT_EQ(Join(peers[5]), &peers[3]);
    EXPECT_TRUE(duelling.place);

    // Kept no longer, it stands in line again as one that has moved on.
    places.Keep(duelling.place, std::nullopt);
    EXPECT_EQ(Join(peers[6]), &peers[5]) << "silent yet";
    places.MovedOn(peers[6].place);
    EXPECT_EQ(Join(peers[7]), &peers[4]);
    places.Keep(peers[7].place, kForever);
    places.Keep(peers[6].place, kForever);
    places.Keep(duelling.place, kForever);
    Peer last{"127.0.0.3"};
    EXPECT_EQ(Join(last), &peers[7]) << "all kept: the first of them to be kept";
}

/// Places for a crowd of one address and a few others, none of which need give way to the crowd's own cap.
class ACrowdAndOthers : public PlacesTest {
protected:
    ACrowdAndOthers() : PlacesTest(4, 4) {}

    /// Connections of `address` that come and leave without moving on, as often as it takes to mark it.
    void Mark(const std::string& address) {
        for (std::size_t silence = 0; silence < kSilencesThatMark; ++silence) {
            Peer peer{address};
            Join(peer);
            places.Leave(peer.place);
        }
    }

    /// Connections of fresh addresses, the `from`th on, that each come and leave once without moving on.
    void PassBy(std::size_t from, std::size_t count) {
        for (std::size_t index = from; index < from + count; ++index) {
            Peer passing{"10." + std::to_string(index / 65'536) + "." + std::to_string(index / 256 % 256) + "." +
                         std::to_string(index % 256)};
            Join(passing);
            places.Leave(passing.place);
            ASSERT_LE(places.Remembered(), kAddressesRememberedForSilences);
        }
    }

    /// Peers that join and move on, as games do.
    void JoinAsGames(std::vector<Peer>& games) {
        for (Peer& game : games) {
            Join(game);
            places.MovedOn(game.place);
        }
    }

    /// Newcomers of `address` that never move on, `count` of them, each taking a place.
    void ComeBack(const std::string& address, std::size_t count, std::list<Peer>& crowd) {
        for (std::size_t index = 0; index < count; ++index) {
            Join(crowd.emplace_back(Peer{address}));
            std::erase_if(crowd, [](const Peer& peer) { return !peer.place; });
        }
    }
};

TEST_F(ACrowdAndOthers, AMarkedAddressesNewcomersGiveWayBeforeAnyOtherThatHasNotSpokenYet) {
    Mark("127.0.0.5");
    Peer honest{"127.0.0.9"};
    Join(honest);
    std::list<Peer> crowd;
    ComeBack("127.0.0.5", 100, crowd);
    EXPECT_TRUE(honest.place) << "the crowd came after it, and took its own places again and again";
    EXPECT_EQ(crowd.size(), 3);
}

TEST_F(ACrowdAndOthers, OneOfTheAddressThatSpeaksTakesASilenceBack) {
    Mark("127.0.0.5");
    Peer honest{"127.0.0.9"};
    Join(honest);
    Peer speaker{"127.0.0.5"};
    Join(speaker);
    places.MovedOn(speaker.place);
    Peer unmarked{"127.0.0.5"};
    Join(unmarked);
    Peer other{"127.0.0.6"};
    Join(other);
    Peer later{"127.0.0.7"};
    EXPECT_EQ(Join(later), &honest) << "the oldest that has not spoken, since the newcomer of 127.0.0.5 came unmarked";
}

TEST_F(ACrowdAndOthers, FirstFramesTakeBackOnlySilencesCountedBeforeThem) {
    // Connections of the crowd's address that speak before any has left in silence bank nothing against later silences.
    for (std::size_t spoken = 0; spoken < kSilencesThatMark; ++spoken) {
        Peer speaker{"127.0.0.5"};
        Join(speaker);
        places.MovedOn(speaker.place);
        places.Leave(speaker.place);
    }
    Mark("127.0.0.5");
    Peer honest{"127.0.0.9"};
    Join(honest);
    std::list<Peer> crowd;
    ComeBack("127.0.0.5", 100, crowd);
    EXPECT_TRUE(honest.place) << "the crowd's address is marked all the same";
}

TEST_F(ACrowdAndOthers, AMarkedNewcomerIsTurnedAwayRatherThanTakeTheFirstInLineWhenThatIsAnUnmarkedNewcomer) {
    Mark("127.0.0.5");
    std::vector<Peer> games{Peer{"127.0.0.6"}, Peer{"127.0.0.7"}, Peer{"127.0.0.8"}};
    JoinAsGames(games);
    Peer honest{"127.0.0.9"};
    Join(honest);

    Peer marked{"127.0.0.5"};
    EXPECT_EQ(places.Join(marked, marked.place, marked.address), &marked);
    EXPECT_FALSE(marked.place);
    EXPECT_TRUE(honest.place);
    EXPECT_EQ(places.Taken(), 4);

    // Once the first in line is a game, it takes that place as any newcomer would.
    places.MovedOn(honest.place);
    EXPECT_EQ(Join(marked), &games[0]);
    // And a marked newcomer gives way to another one.
    Peer next{"127.0.0.5"};
    EXPECT_EQ(Join(next), &marked);
}

TEST_F(ACrowdAndOthers, AMarkedAddressThatIsTurnedAwayIsHeardOfAndForgottenOnlyAfterTheOthers) {
    /// Whether a newcomer of the crowd's address is turned away from places full of games and a newcomer of another.
    const auto turnedAway = [this] {
        std::vector<Peer> games{Peer{"127.0.0.6"}, Peer{"127.0.0.7"}, Peer{"127.0.0.8"}};
        JoinAsGames(games);
        Peer honest{"127.0.0.9"};
        Join(honest);
        Peer marked{"127.0.0.5"};
        const bool away = places.Join(marked, marked.place, marked.address) == &marked;
        places.Leave(marked.place);
        places.MovedOn(honest.place);
        places.Leave(honest.place);
        for (Peer& game : games) places.Leave(game.place);
        return away;
    };
    Mark("127.0.0.5");
    // Its silences are the oldest that are remembered when it comes again, and is turned away.
    ASSERT_NO_FATAL_FAILURE(PassBy(0, kAddressesRememberedForSilences - 1));
    ASSERT_TRUE(turnedAway());
    // Another address is remembered now, and the one heard of longest ago is forgotten for it.
    ASSERT_NO_FATAL_FAILURE(PassBy(kAddressesRememberedForSilences - 1, 1));
    EXPECT_TRUE(turnedAway()) << "the crowd's address was forgotten first, though it had just been heard of";
}

class TwoPlacesToAnAddress : public PlacesTest {
protected:
    TwoPlacesToAnAddress() : PlacesTest(8, 2) {}
};

TEST_F(TwoPlacesToAnAddress, WithinItTheOldestThatHasNotSpokenGivesWayMarkedOrNot) {
    std::vector<Peer> peers(kSilencesThatMark + 6, Peer{"127.0.0.5"});
    Join(peers[0]);
    Join(peers[1]);
    // Each that gives way leaves in silence, until the address is marked and its newcomers are too.
    for (std::size_t index = 2; index < peers.size(); ++index) {
        EXPECT_EQ(Join(peers[index]), &peers[index - 2]) << index;
    }
}

TEST_F(ACrowdAndOthers, TheAddressesRememberedAreBoundedAndTheOneHeardOfLongestAgoIsForgotten) {
    Mark("127.0.0.5");
    ASSERT_NO_FATAL_FAILURE(PassBy(0, kAddressesRememberedForSilences));
    Peer first{"127.0.0.9"};
    Join(first);
    std::vector<Peer> others{Peer{"127.0.0.5"}, Peer{"127.0.0.7"}, Peer{"127.0.0.8"}};
    for (Peer& other : others) Join(other);
    Peer later{"127.0.0.6"};
    EXPECT_EQ(Join(later), &first) << "the crowd's address is forgotten, so its newcomer stands in line with the rest";
}

/// Places for a crowd of two addresses and a few others.
class SharedByAddress : public PlacesTest {
protected:
    SharedByAddress() : PlacesTest(12, 12) {}

    /// Peers of `address` that join and move on, and are kept when `kept`.
    void Crowd(std::list<Peer>& crowd, const std::string& address, std::size_t count, bool kept) {
        for (std::size_t index = 0; index < count; ++index) {
            Peer& peer = crowd.emplace_back(Peer{address});
            Join(peer);
            places.MovedOn(peer.place);
            if (kept) places.Keep(peer.place, kForever);
        }
    }
};

TEST_F(SharedByAddress, AnAddressThatHoldsMoreGivesWayFirstWhateverItsConnectionsDoAndThenTakesItsOwn) {
    Peer idle{"127.0.0.9"};
    Join(idle);
    places.MovedOn(idle.place);
    std::list<Peer> crowd;
    // Sides of matches among themselves, heard all along, and games that spoke since the idle one.
    Crowd(crowd, "127.0.0.5", 6, true);
    Crowd(crowd, "127.0.0.6", 5, false);

    Peer newcomer{"127.0.0.7"};
    Peer* givesWay = Join(newcomer);
    ASSERT_NE(givesWay, nullptr);
    EXPECT_EQ(givesWay->address, "127.0.0.5") << "the address that holds the most, though its places are kept";
    EXPECT_TRUE(idle.place);

    // The crowd comes back, and takes its own places or the other's, never one of an address that holds fewer.
    for (int visit = 0; visit < 20; ++visit) {
        for (const char* address : {"127.0.0.5", "127.0.0.6"}) {
            Peer& back = crowd.emplace_back(Peer{address});
            givesWay = Join(back);
            ASSERT_NE(givesWay, nullptr);
            EXPECT_THAT(givesWay->address, testing::AnyOf("127.0.0.5", "127.0.0.6")) << visit;
            std::erase_if(crowd, [](const Peer& peer) { return !peer.place; });
        }
    }
    EXPECT_TRUE(idle.place);
    EXPECT_TRUE(newcomer.place) << "it has not spoken yet, and still keeps its place";
}

TEST_F(SharedByAddress, FewPlacesOfAnAddressStandInLineWithTheRest) {
    std::list<Peer> household;
    Crowd(household, "127.0.0.5", 2, false);
    std::list<Peer> stallers;
    for (std::size_t index = 0; index < 10; ++index)
        Join(stallers.emplace_back(Peer{"10.0.0." + std::to_string(index)}));
    Peer newcomer{"10.0.1.1"};
    EXPECT_EQ(Join(newcomer), &stallers.front()) << "the oldest that has not spoken, not a household's game";
}

TEST_F(SharedByAddress, APlaceKeptUntilAMomentPastStandsFirstOfThoseThatHaveMovedOn) {
    const auto now = std::chrono::steady_clock::now();
    std::vector<Peer> peers(12, Peer{"127.0.0.5"});
    for (std::size_t index = 0; index < peers.size(); ++index) {
        peers[index].address = "127.0.0." + std::to_string(10 + index);
        Join(peers[index]);
        places.MovedOn(peers[index].place);
    }
    places.Keep(peers[5].place, now);
    places.Keep(peers[6].place, now + std::chrono::seconds(10));
    places.Expire(now);
    Peer first{"127.0.1.1"};
    EXPECT_EQ(Join(first), &peers[5]) << "unheard for as long as it was kept";
    places.MovedOn(first.place);
    Peer second{"127.0.1.2"};
    EXPECT_EQ(Join(second), &peers[0]);
    EXPECT_TRUE(peers[6].place);
}

}  // namespace
}  // namespace zq::server
