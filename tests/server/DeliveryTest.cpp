#include <deque>
#include <string>

#include <sys/socket.h>

#include "ServerTest.h"
#include "support/HeapInUse.h"

namespace zq::test {
namespace {

class Delivery : public ServerTest {
protected:
    Delivery() : ServerTest({{"rules.json", kUnpacedChat}, {"rules.json", kCrowdOfOneAddress}}) {}
};

TEST_F(Delivery, AChatLineIsHeldOnceForAllItsReadersAndCountsWholeTowardEachBacklog) {
    // Readers that take nothing for now. Together their backlogs would be more than all may hold, each alone well
    // within its own bound, once the kernel holds what it takes for each.
    constexpr std::size_t kReaders = 400;
    constexpr int kLines = 150;
    std::deque<RawClient> readers;
    for (std::size_t reader = 0; reader < kReaders; ++reader) {
        readers.emplace_back(server.Port());
    }
    // As many at once as one address may have stretched.
    constexpr std::size_t kAtOnce = 8;
    for (std::size_t first = 0; first < kReaders; first += kAtOnce) {
        for (std::size_t reader = first; reader < first + kAtOnce && reader < kReaders; ++reader) {
            RawClient& client = readers[reader];
            client.SendBytes(
                client.Encode(fmt::format("jo||reader{}|{}|||||0|pc|", reader, RawClient::kPassword)) +
                client.Encode(fmt::format("login||reader{}|{}|en|pc_web|q", reader, RawClient::kPassword)));
        }
        for (std::size_t reader = first; reader < first + kAtOnce && reader < kReaders; ++reader) {
            for (int reply = 0; reply < 2; ++reply) {
                ASSERT_THAT(readers[reader].Receive().value_or(""), HasSubstr("|reader")) << reader;
            }
        }
    }
    RawClient& talker = Join("talker");
    const double before = server.ResidentMebibytes();

    std::string line;
    for (int letter = 0; letter < 1000; ++letter) line += "별";
    for (int sent = 0; sent < kLines; ++sent) ASSERT_EQ(talker.Ask("chat||send|" + line), "send|ok");
    const double grown = server.PeakMebibytes() - before;
    EXPECT_LT(grown, kSizeTellsNothing ? 1 << 20 : 16) << "MiB for lines that take 0.4 MiB";
    RecordProperty("server_growth_MiB", std::to_string(grown));

    // Nobody was dropped, and everyone reads every line.
    for (std::size_t reader = 0; reader < kReaders; ++reader) {
        for (int lines = 0; lines < kLines; ++lines) {
            ASSERT_EQ(readers[reader].Receive().value_or(""), "CHAT|talker|" + line) << reader << ", " << lines;
        }
    }

    // A reader that takes nothing still falls behind at its own bound, toward which each line counts whole.
    RawClient& late = Join("late");
    constexpr int kMoreLines = 300;
    for (int sent = 0; sent < kMoreLines; ++sent) ASSERT_EQ(talker.Ask("chat||send|" + line), "send|ok");
    int taken = 0;
    while (late.Receive()) ++taken;
    EXPECT_LT(taken, kMoreLines) << "the server ended the connection before the last lines";
    EXPECT_EQ(talker.Ask("ge||nick"), "talker");
}

}  // namespace
}  // namespace zq::test
