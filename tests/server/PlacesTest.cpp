#include "server/transport/Places.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace zq::server {
namespace {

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
    places.Keep(second.place, true);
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
    places.Keep(duelling.place, true);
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
    places.Keep(duelling.place, false);
    EXPECT_EQ(Join(peers[6]), &peers[5]) << "silent yet";
    places.MovedOn(peers[6].place);
    EXPECT_EQ(Join(peers[7]), &peers[4]);
    places.Keep(peers[7].place, true);
    places.Keep(peers[6].place, true);
    places.Keep(duelling.place, true);
    Peer last{"127.0.0.3"};
    EXPECT_EQ(Join(last), &peers[7]) << "all kept: the first of them to be kept";
}

}  // namespace
}  // namespace zq::server
