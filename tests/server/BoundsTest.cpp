/*
 * Puts the server under loads that could exhaust its memory or its connections, and checks that it
 * stays within bounds while an ordinary client is still served. The peers are opened in bulk, log
 * in a few at a time through JoinAtOnce, and then misbehave: they read nothing, pipeline requests
 * or leave headers unfinished. A test then reads the server's peak memory and asks something on a
 * well-behaved connection. The oversized lists are checked request by request, as there a refusal
 * must change nothing.
 */
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <deque>
#include <optional>

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include "ServerTest.h"
#include "base/Text.h"
#include "support/EveryRequest.h"
#include "support/Floods.h"
#include "support/HeapInUse.h"

namespace zq::test {
namespace {

using testing::Not;

// The changed rules let one address open and log in the hundreds of connections that these tests
// need.
class Bounds : public ServerTest {
protected:
    Bounds() : ServerTest({"rules.json", kCrowdOfOneAddress}) {}
};

// Where the size of the process says nothing, the limit becomes 1048576 MiB, a tebibyte, so that
// the comparisons hold and the rest of each test still runs.
constexpr double kMostMebibytes = kSizeTellsNothing ? 1 << 20 : 96;

/// Asks `requests` of each client at once, and reads their replies only when each has sent everything.
void AskAtOnce(std::deque<RawClient>& clients, const std::function<std::vector<std::string>(std::size_t)>& requests) {
    std::vector<std::size_t> counts;
    for (std::size_t index = 0; index < clients.size(); ++index) {
        const std::vector<std::string> asked = requests(index);
        std::string bytes;
        for (const std::string& request : asked) bytes += clients[index].Encode(request);
        // Sending to each client before reading from any keeps the requests in flight together. A
        // client with no requests sends nothing and is owed no reply.
        clients[index].SendBytes(bytes);
        counts.push_back(asked.size());
    }
    for (std::size_t index = 0; index < clients.size(); ++index) {
        for (std::size_t reply = 0; reply < counts[index]; ++reply) {
            const std::string frame = clients[index].Receive().value_or("");
            ASSERT_FALSE(frame.starts_with("MSG|") || frame.starts_with("ERR|")) << index << ": " << frame;
        }
    }
}

/// Logs in a player of each client, as many at once as one address may have stretched.
void JoinAtOnce(std::deque<RawClient>& clients, std::string_view prefix) {
    // Goes through the clients in groups of 8 and waits for each group's replies before the next:
    // 20 clients make groups of 8, 8 and 4. More at once from one address would be refused, and
    // AskAtOnce fails on a refusal.
    constexpr std::size_t kAtOnce = 8;
    for (std::size_t first = 0; first < clients.size(); first += kAtOnce) {
        AskAtOnce(clients, [prefix, first](std::size_t index) -> std::vector<std::string> {
            if (index < first || index >= first + kAtOnce) return {};
            const std::string name = fmt::format("{}{}", prefix, index);
            // The login follows the join without waiting, so the server has to answer a
            // connection's requests in order. These accounts get no nickname, which is why theirs
            // reads as empty further down.
            return {fmt::format("jo||{}|{}|||||0|pc|", name, RawClient::kPassword),
                    fmt::format("login||{}|{}|en|pc_web|q", name, RawClient::kPassword)};
        });
    }
}

/// True once the server has closed the connection, after whatever it had sent.
bool Ended(RawClient& client) {
    try {
        // Frames sent before the closing are read and dropped; an empty result is the end of the
        // connection. A runtime_error from Receive counts as not ended.
        while (client.Receive()) {
        }
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

/// Every private value that the game keeps, pending all at once as after a long offline play: its largest upload.
std::string LargestUploadOfTheGame() {
    constexpr std::array kKeys{"gem",
                               "gold",
                               "heart",
                               "heart2",
                               "nick",
                               "get_ball",
                               "stage_state",
                               "item_1",
                               "item_2",
                               "best_score",
                               "death_stage",
                               "betting_purchase_1",
                               "betting_purchase_2",
                               "pvp_win",
                               "pvp_lost",
                               "pvp_draw",
                               "elo_point",
                               "test_elo",
                               "score_week",
                               "score_best",
                               "flag",
                               "no_ads",
                               "push_id",
                               "e_mail",
                               "pre_e_mail",
                               "login_reward"};
    return ListOf(std::ssize(kKeys), [&](int key) {
        const std::string_view name = kKeys.at(static_cast<std::size_t>(key));
        // A nickname can belong to one account only, so this upload succeeds just for the player
        // named friendly. Stages are the one long value, 1900 characters; hearts need their three
        // parts, and a 1 will do for the others.
        if (name == "nick") return std::string("nick|friendly");
        if (name == "stage_state") return fmt::format("stage_state|{}", std::string(1900, '3'));
        return fmt::format("{}|{}", name, name.starts_with("heart") ? "3:100:5" : "1");
    });
}

// One kind of list at its limit. The strings are whole requests and replies, sent as they stand.
struct ListCase {
    const char* what;
    /// The largest that is served, and the smallest that is refused.
    std::string most, past;
    /// Asked afterwards, and its answer, which the refused request did not change.
    std::string check, unchanged;
};

TEST_F(Bounds, AListPastTheMostThatTheGameSendsInOneRequestIsRefusedBeforeAnythingChanges) {
    RawClient& owner = Join("owner");
    RawClient& friendly = Join("friendly");
    ASSERT_EQ(owner.Ask("friend||send|friendly"), "send|ok");
    ASSERT_EQ(friendly.Ask("friend||accept|owner"), "accept|ok");
    for (int mail = 0; mail < 3; ++mail) ASSERT_EQ(friendly.Ask("m_s_nick||owner|friendly|hi|there|"), "ok");
    // Kept to compare with later: a refused claim must leave the whole listing as it was, not only
    // the number of mails.
    const std::string mails = owner.Ask("m_l||0|3");

    const auto pairs = [](int count, std::string_view value) {
        return ListOf(count, [value](int pair) { return fmt::format("name{}|{}", pair, value); });
    };
    const auto names = [](int count) { return ListOf(count, [](int name) { return fmt::format("name{}", name); }); };
    const auto ids = [](int count) { return ListOf(count, [](int id) { return std::to_string(id + 1); }); };
    const auto details = [](int count) { return ListOf(count, [](int) { return std::string("area"); }); };
    const auto items = [](int count) {
        std::vector<std::string> entries(static_cast<std::size_t>(count), "102:1");
        return zq::Join(entries, ",");
    };
    // The rows depend on their order. Each accepted upload leaves a value, "a", then "c", then
    // "e", which the check of a later row expects to find; a row moved or dropped changes what the
    // next ones must expect. The 7000 pairs with one name show that the limit counts pairs as
    // sent, before equal names are merged.
    const std::vector<ListCase> cases{
        {"pairs of an upload", "se||" + pairs(100, "a"), "se||" + pairs(101, "b"), "ge||name0", ""},
        {"pairs of a quiet upload", "se_hush||" + pairs(100, "c"), "se_hush||" + pairs(101, "d"), "ge||name0", "a"},
        {"one name rewritten over and over", "se||name0|e", "se||" + ListOf(7'000, [](int) { return "name0|f"; }),
         "ge||name0", "c"},
        {"names of a read", "ge||" + names(100), "ge||" + names(101), "ge||name0", "e"},
        {"ids of a claim", "m_r||" + ids(100), "m_r||" + ids(101), "m_l||0|3", mails},
        {"ids of a deletion", "m_d||" + ids(100), "m_d||" + ids(101), "m_l||0|0", "3"},
        {"details of a friend list", "friend||my_list|" + details(8), "friend||my_list|" + details(9), "ge||name0",
         "e"},
        {"items of a trade", "inven||buy|" + items(16), "inven||buy|" + items(17), "ge||gold", "500"},
    };
    for (const ListCase& each : cases) {
        SCOPED_TRACE(each.what);
        // The refused request goes first and is checked before the accepted one changes the same
        // values.
        EXPECT_EQ(owner.Ask(each.past), "MSG|12");
        EXPECT_EQ(owner.Ask(each.check), each.unchanged);
        EXPECT_THAT(owner.Ask(each.most), Not(StartsWith("MSG|")));
    }

    // The game's own largest upload fits four times over, so that a refusal never blocks its later uploads.
    EXPECT_EQ(friendly.Ask("se||" + LargestUploadOfTheGame()), "ok");
    EXPECT_EQ(friendly.Ask("ge||stage_state|nick"), std::string(1900, '3') + "|friendly");

    // A name given twice is written once, with its last value.
    EXPECT_EQ(friendly.Ask("se||twice|1|other|2|twice|3"), "ok");
    EXPECT_EQ(friendly.Ask("ge||twice|other"), "3|2");
}

TEST_F(Bounds, SilentPeersUnderAChatFloodAreDroppedWhileAReaderIsServed) {
    // With the usual pace most of the 3000 lines would be refused, and the talker expects each of
    // them to be accepted.
    Reconfigure("rules.json", kUnpacedChat);
    std::deque<RawClient> silent;
    for (int peer = 0; peer < 1000; ++peer) silent.emplace_back(server.Port());
    JoinAtOnce(silent, "silent");
    RawClient& talker = Join("talker");
    RawClient& reader = Join("reader");

    const std::string line = "chat||send|" + LongestLine();
    constexpr int kLines = 3000;
    constexpr int kLinesBetweenReads = 50;
    // Stops as soon as the limit is passed, so that a server that keeps everything for the silent
    // peers fails early instead of filling the machine's memory.
    for (int sent = 1; sent <= kLines && server.PeakMebibytes() < kMostMebibytes; ++sent) {
        ASSERT_EQ(talker.Ask(line), "send|ok");
        // The reader takes its pushes every 50 lines and must find exactly 50: dropping the silent
        // peers may cost a reading one no line.
        if (sent % kLinesBetweenReads == 0) ASSERT_EQ(reader.TakePushes().size(), kLinesBetweenReads);
    }
    const double peak = server.PeakMebibytes();
    EXPECT_LT(peak, kMostMebibytes);
    RecordProperty("server_peak_MiB", std::to_string(peak));

    EXPECT_EQ(reader.Ask("ge||nick"), "reader");
    // Samples the first, a middle and the last peer, since reading out a thousand would take long.
    for (const std::size_t peer : {0, 499, 999}) EXPECT_TRUE(Ended(silent[peer])) << peer;
    // An empty nickname is an answer; a connection that is not logged in would get ERR|11.
    EXPECT_EQ(LogIn("silent7").Ask("ge||nick"), "") << "a dropped player logs in again";
}

TEST_F(Bounds, PipelinedRepliesThatNobodyReadsWaitForTheirReader) {
    Reconfigure("rules.json", kUnpacedChat);
    RawClient& talker = Join("talker");
    // Fills the history with long lines, so that each reply to the readers is large.
    for (int line = 0; line < 30; ++line) talker.Ask("chat||send|" + LongestLine());

    std::deque<RawClient> readers;
    for (int peer = 0; peer < 200; ++peer) readers.emplace_back(server.Port());
    JoinAtOnce(readers, "reader");
    constexpr std::size_t kRequests = 500;
    std::string requests;
    // The 200 readers ask 500 times each, which makes 100,000 long replies. Holding them all ready
    // would go far past the limit, so the server has to stop producing them until a reader takes
    // some.
    for (RawClient& reader : readers) {
        requests.clear();
        for (std::size_t request = 0; request < kRequests; ++request) requests += reader.Encode("chat||history");
        reader.SendBytes(requests);
    }
    EXPECT_EQ(talker.Ask("ge||nick"), "talker");
    EXPECT_LT(server.PeakMebibytes(), kMostMebibytes);
    RecordProperty("server_peak_MiB", std::to_string(server.PeakMebibytes()));

    // Waiting must not mean losing: three of the readers now take their replies, find all 500, and
    // can go on asking.
    for (RawClient* reader : {&readers.front(), &readers[readers.size() / 2], &readers.back()}) {
        for (std::size_t reply = 0; reply < kRequests; ++reply) {
            ASSERT_THAT(reader->Receive().value_or(""), StartsWith("chat|")) << reply;
        }
        EXPECT_EQ(reader->Ask("ge||nick"), "");
    }
}

TEST_F(Bounds, PipelinedLongRepliesThatNobodyReadsStayWithinTheBudget) {
    constexpr std::size_t kHoarders = 200;
    constexpr std::size_t kRequests = 20;
    std::deque<RawClient> hoarders;
    for (std::size_t peer = 0; peer < kHoarders; ++peer) hoarders.emplace_back(server.Port());
    JoinAtOnce(hoarders, "hoarder");
    const std::string value(60'000, 'v');
    AskAtOnce(hoarders, [&value](std::size_t) { return std::vector<std::string>{"se||long|" + value}; });

    // Each reply is 15 times the value, near 900 KiB. The kernel takes little of it for a peer that does not read.
    std::string request = "ge||long";
    // The name is given 15 times in one request, so a small request makes a reply of 900,014
    // bytes. With 20 requests from each of 200 peers that would be more than 3 GiB.
    for (int name = 1; name < 15; ++name) request += "|long";
    constexpr int kLittle = 16 << 10;
    for (RawClient& hoarder : hoarders) {
        // A small receive buffer keeps the kernel from taking the replies off the server's hands,
        // so that they weigh on the server's own memory.
        setsockopt(hoarder.Socket(), SOL_SOCKET, SO_RCVBUF, &kLittle, sizeof kLittle);
        std::string requests;
        for (std::size_t sent = 0; sent < kRequests; ++sent) requests += hoarder.Encode(request);
        hoarder.SendBytes(requests);
    }
    const auto answered = [&hoarders] {
        return std::ranges::all_of(hoarders, [](RawClient& hoarder) {
            // The timeout of 0 makes poll look without waiting, and no bytes are read. The peak is
            // of interest only after each hoarder has something to read, as before that the server
            // may not have begun.
            pollfd readable{.fd = hoarder.Socket(), .events = POLLIN};
            return poll(&readable, 1, 0) == 1;
        });
    };
    ASSERT_TRUE(Eventually(answered)) << "the hoarders were not answered";

    RawClient& reader = Join("reader");
    EXPECT_EQ(reader.Ask("ge||nick"), "reader");
    const double peak = server.PeakMebibytes();
    EXPECT_LT(peak, kMostMebibytes);
    RecordProperty("server_peak_MiB", std::to_string(peak));
    ASSERT_EQ(reader.Ask("se||long|" + value), "ok");
    // The 15 values of 60,000 characters have a bar between them: 15 * 60,001 - 1, so nothing was
    // cut off.
    EXPECT_EQ(reader.Ask(request).size(), 15 * (value.size() + 1) - 1) << "a long reply still goes out alone";
}

/// A peer of the web port that has not been closed yet; true once the server has ended the connection.
bool Ended(int socket) {
    char byte = 0;
    // MSG_DONTWAIT makes this a look and not a wait. A size of 0 is an orderly end and an error
    // other than "nothing yet" a broken connection; a byte that did arrive is consumed and means
    // that it is still open.
    const ssize_t size = recv(socket, &byte, 1, MSG_DONTWAIT);
    return size == 0 || (size < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

TEST_F(Bounds, WebRequestsThatNeverFinishTheirHeadersHoldUpNoPicture) {
    using Clock = std::chrono::steady_clock;
    const std::string picture = FieldsOf(Connect().Ask("ge_pu||event_urls|small")).at(3);
    const std::size_t pathStart = picture.find('/', std::string_view("http://").size());
    const std::string site = picture.substr(0, pathStart);
    const int port = std::stoi(site.substr(site.rfind(':') + 1));
    // Each from an address of its own, since one address may not hold them all.
    std::size_t peers = 0;
    const auto connected = [port, &peers] { return ConnectFrom(port, LoopbackAddress(peers++)); };

    // Tricklers send a byte a second, each well within any wait for more bytes, of a header that never ends.
    const std::string_view trickle = "GET /index.html HTTP/1.1\r\nHost: a\r\nX: ";
    std::vector<int> tricklers;
    std::vector<std::size_t> sent;
    const auto start = Clock::now();
    for (int peer = 0; peer < 64; ++peer) {
        tricklers.push_back(connected());
        ASSERT_EQ(send(tricklers.back(), trickle.data(), 1, MSG_NOSIGNAL), 1);
        sent.push_back(1);
    }
    std::vector<int> stalled;
    for (int peer = 0; peer < 64; ++peer) {
        stalled.push_back(connected());
        // The blank line that ends the headers is missing, so the server cannot know that the
        // request is complete.
        const std::string_view unfinished = "GET /index.html HTTP/1.1\r\nHost: a\r\n";
        ASSERT_EQ(send(stalled.back(), unfinished.data(), unfinished.size(), MSG_NOSIGNAL), unfinished.size());
    }

    const auto result = httplib::Client(site).Get(picture.substr(pathStart));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->body.starts_with("\x89PNG"));
    // With none of the 128 connections closed yet, the picture was served beside them and not
    // after they had timed out.
    EXPECT_EQ(std::ranges::count_if(stalled, [](int socket) { return Ended(socket); }), 0)
        << "the picture did not wait for them";
    EXPECT_EQ(std::ranges::count_if(tricklers, [](int socket) { return Ended(socket); }), 0)
        << "the picture did not wait for them";

    // Until the server ends them, each trickler sends its next byte a second after its last.
    std::vector<std::optional<Clock::duration>> endedAfter(tricklers.size());
    const auto giveUp = start + std::chrono::seconds(30);
    auto nextByte = start + std::chrono::seconds(1);
    while (std::ranges::any_of(endedAfter, [](const auto& after) { return !after; }) && Clock::now() < giveUp) {
        std::vector<pollfd> watched;
        for (std::size_t peer = 0; peer < tricklers.size(); ++peer) {
            if (!endedAfter[peer]) watched.push_back({.fd = tricklers[peer], .events = POLLIN});
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextByte - Clock::now());
        // Waits until the next byte is due, or less if a connection has news. A moment already
        // past gives a negative wait, which poll would take as waiting forever, hence the 0.
        poll(watched.data(), watched.size(), static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
        // Decided once per round, so that the tricklers still open all get their byte in the same
        // one.
        const bool due = Clock::now() >= nextByte;
        for (std::size_t peer = 0; peer < tricklers.size(); ++peer) {
            if (endedAfter[peer]) continue;
            // After the prepared text the header's value simply goes on with more letters, so the
            // headers stay unfinished however long it takes.
            const std::string_view next = sent[peer] < trickle.size() ? trickle.substr(sent[peer], 1) : "a";
            // A failed send counts as an end too, and MSG_NOSIGNAL keeps it from killing the test
            // with SIGPIPE. If the server sends something before it closes, each round takes one
            // byte of it until the end shows.
            if (Ended(tricklers[peer]) || (due && send(tricklers[peer], next.data(), 1, MSG_NOSIGNAL) != 1)) {
                endedAfter[peer] = Clock::now() - start;
            } else if (due) {
                ++sent[peer];
            }
        }
        // Adds to the planned moment and not to the present one, so that delays do not add up.
        if (due) nextByte += std::chrono::seconds(1);
    }
    for (std::size_t peer = 0; peer < tricklers.size(); ++peer) {
        ASSERT_TRUE(endedAfter[peer]) << "a trickler held its connection for " << sent[peer] << " seconds";
        // A byte a second would satisfy a limit on the silence between bytes; only a deadline for
        // the headers as a whole ends these connections.
        EXPECT_LT(*endedAfter[peer], std::chrono::seconds(15)) << "the headers had a deadline of seconds";
        close(tricklers[peer]);
    }

    // Lets recv block, but no longer than 30 seconds. If that runs out, it returns -1, and the
    // check for 0 fails instead of the test hanging.
    constexpr timeval kPatience{.tv_sec = 30};
    for (const int socket : stalled) {
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
        std::array<char, 512> bytes{};
        ssize_t size = 0;
        // Whatever the server says before closing is read and ignored.
        while ((size = recv(socket, bytes.data(), bytes.size(), 0)) > 0) {
        }
        EXPECT_EQ(size, 0) << "the server ends a request whose headers do not come";
        close(socket);
    }
}

}  // namespace
}  // namespace zq::test
