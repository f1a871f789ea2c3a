#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "ServerTest.h"
#include "base/Files.h"
#include "server/Service.h"
#include "server/topics/Topics.h"

namespace zq::test {
namespace {

using Clock = std::chrono::steady_clock;

/// Where the players of a case stand when the command is asked.
enum class Standing { Friends, OpponentWaits, Matched };

/// The request of `words` ("ge", or two such as "friend|msg") with `fields`, as a client writes it.
std::string RequestOf(std::string_view words, std::string_view fields) {
    const std::size_t bar = words.find('|');
    const std::string head = bar == std::string_view::npos
                                 ? fmt::format("{}|", words)
                                 : fmt::format("{}||{}", words.substr(0, bar), words.substr(bar + 1));
    return fields.empty() ? head + "|" : fmt::format("{}|{}", head, fields);
}

/// Two friends, ann and bob, on a server in memory that serves the whole table.
class TwoFriends {
public:
    explicit TwoFriends(const server::Content& content) : m_service(content, ":memory:", std::nullopt) {
        for (std::size_t side = 0; side < m_peers.size(); ++side) {
            m_peers[side].session.send = [this, side](std::string_view text) {
                if (wire::IsPush(text)) ++m_peers[side].pushes;
            };
            m_peers[side].session.peerAddress = fmt::format("127.0.0.{}", side + 2);
            m_service.Greet(m_peers[side].session);
        }
    }

    /// Puts them where `standing` says, logged in, and forgets what bob was pushed meanwhile.
    void Stand(Standing standing) {
        for (std::size_t side = 0; side < m_peers.size(); ++side) {
            if (m_peers[side].session.account) continue;
            Ask(side, fmt::format("jo||{}|4711|||||0|pc|", kNames.at(side)));
            Ask(side, fmt::format("login||{}|4711|en|pc_web|q", kNames.at(side)));
            Ask(side, fmt::format("se||nick|{}", kNames.at(side)));
        }
        Ask(0, "friend||send|bob");
        Ask(1, "friend||accept|ann");
        Ask(0, "pvp||out");
        Ask(1, "pvp||out");
        if (standing != Standing::Friends) Ask(1, "pvp||in|arena 1|b");
        if (standing == Standing::Matched) Ask(0, "pvp||in|arena 1|a");
        m_peers[1].pushes = 0;
    }

    /// Whether ann's request pushed anything to bob.
    bool PushesToBob(std::string_view request) {
        Ask(0, request);
        return m_peers[1].pushes > 0 && m_peers[1].session.account;
    }

private:
    static constexpr std::array kNames{"ann", "bob"};

    struct Peer {
        server::Session session;
        int pushes = 0;
    };

    void Ask(std::size_t side, std::string_view request) {
        m_service.Answer(m_peers[side].session, m_peers[side].session.checksum.Seal(request));
    }

    server::Service m_service;
    std::array<Peer, 2> m_peers;
};

/// Every command of the server's table that pushes something to another player than its sender, found by asking each
/// from one of two friends, in each standing, with each of a few sets of fields.
std::set<std::string> CommandsThatPushToAnother() {
    const server::Content content = server::Content::Load(ProgramFolder().parent_path() / "share/zanquorim/server");
    const std::vector<std::string> fieldSets = {
        "",    "bob",  "bob|x", "bob|BATTLE|x|y",       "arena 1|a",           "text|C", "text|S|1",
        "win", "lost", "hello", "bob|4711|en|pc_web|q", "ann|4711|en|pc_web|q"};
    std::set<std::string> pushing;
    for (const server::Command& command : server::AllCommands()) {
        for (const Standing standing : {Standing::Friends, Standing::OpponentWaits, Standing::Matched}) {
            TwoFriends players(content);
            for (const std::string& fields : fieldSets) {
                players.Stand(standing);
                if (players.PushesToBob(RequestOf(command.words, fields))) pushing.emplace(command.words);
            }
        }
    }
    return pushing;
}

/// Reads what the server sends at 40 KB/s, as a slow phone does, on a thread of its own, until it has read the reply to
/// a request sent once `Finish` is called.
class SlowReader {
public:
    static constexpr double kBytesPerSecond = 40'000;

    explicit SlowReader(RawClient& client) : m_client(client) {
        m_thread = std::jthread([this] {
            const auto start = Clock::now();
            std::size_t bytes = 0;
            try {
                while (const auto frame = m_client.Receive()) {
                    bytes += frame->size() + 1;
                    if (!wire::IsPush(*frame)) return;
                    ++m_pushes;
                    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                              std::chrono::duration<double>(bytes / kBytesPerSecond)));
                }
            } catch (const std::runtime_error&) {
                // A wait in vain is no answer either.
            }
            m_cutOff = true;
        });
    }

    /// Waits until everything pushed before now has been read. Answers whether the server cut the reader off instead.
    bool Finish() {
        m_client.SendBytes(m_client.Encode("ge_pu||ver_and"));
        m_thread.join();
        return m_cutOff;
    }
    int Pushes() const { return m_pushes; }

private:
    RawClient& m_client;
    std::atomic<int> m_pushes = 0;
    std::atomic<bool> m_cutOff = false;
    std::jthread m_thread;
};

/// How a flood of a pushing command meets its bound: refused past the pace, or owed to the receiver only once for
/// what the receiver began itself.
enum class Bound { Refused, Owed };

struct Flood {
    Standing standing;
    std::string request;
    Bound bound;
};

std::string Longest(std::string_view letter, int count) {
    std::string text;
    for (int index = 0; index < count; ++index) text += letter;
    return text;
}

/// A flood of each command of the table that can push to another player.
const std::map<std::string, Flood>& Floods() {
    static const std::map<std::string, Flood> floods = {
        {"chat|send", {Standing::Friends, "chat||send|" + Longest("별", 1000), Bound::Refused}},
        {"friend|msg", {Standing::Friends, "friend||msg|bob|BATTLE|x|" + Longest("별", 1000), Bound::Refused}},
        {"pvp|msg", {Standing::Matched, "pvp||msg|text|" + std::string(2048, 'x'), Bound::Refused}},
        {"pvp|in", {Standing::OpponentWaits, "pvp||in|arena 1|a", Bound::Owed}},
        {"pvp|out", {Standing::Matched, "pvp||out", Bound::Owed}},
        {"pvp|end", {Standing::Matched, "pvp||end|win", Bound::Owed}},
        {"logout", {Standing::Matched, "logout||", Bound::Owed}},
        {"KILL_ME", {Standing::Matched, "KILL_ME||", Bound::Owed}},
    };
    return floods;
}

class Pushes : public ServerTest {
protected:
    /// A flood of `flood`'s request from ann at bob, who reads at 40 KB/s. Answers how many were refused and how many
    /// pushes bob read; fails when bob was cut off.
    std::pair<int, int> Drown(const Flood& flood, int requests) {
        RawClient& ann = Join("ann");
        RawClient& bob = Join("bob");
        ann.Ask("friend||send|bob");
        bob.Ask("friend||accept|ann");
        if (flood.standing != Standing::Friends) bob.Ask("pvp||in|arena 1|b");
        if (flood.standing == Standing::Matched) ann.Ask("pvp||in|arena 1|a");
        bob.TakePushes();
        ann.TakePushes();

        SlowReader reader(bob);
        int refused = 0;
        for (int request = 0; request < requests; ++request) {
            const std::string reply = ann.Ask(flood.request);
            refused += reply.starts_with("MSG|") || reply.ends_with("|fast") ? 1 : 0;
            ann.TakePushes();
        }
        EXPECT_FALSE(reader.Finish()) << "the reader was cut off";
        return {refused, reader.Pushes()};
    }
};

TEST_F(Pushes, EveryCommandThatPushesToAnotherPlayerHasAFloodCase) {
    const std::set<std::string> pushing = CommandsThatPushToAnother();
    for (const std::string& command : pushing) EXPECT_TRUE(Floods().contains(command)) << command;
    for (const auto& [command, flood] : Floods())
        EXPECT_TRUE(pushing.contains(command)) << "pushes no more: " << command;
}

class PushFloods : public Pushes, public testing::WithParamInterface<std::string> {};

TEST_P(PushFloods, AreRefusedPastThePaceOrOwedOnceAndNeverCutASlowReaderOff) {
    const Flood& flood = Floods().at(GetParam());
    constexpr int kRequests = 300;
    const auto start = Clock::now();
    const auto [refused, read] = Drown(flood, kRequests);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (flood.bound == Bound::Refused) {
        EXPECT_GT(refused, kRequests / 2) << "a flood is refused past the pace";
        EXPECT_LE(read, kRequests - refused);
    } else {
        EXPECT_LE(read, 2) << "a pairing and a result, whatever the flood";
    }
    RecordProperty("seconds", std::to_string(seconds));
    fmt::print("{}: {} of {} refused, {} pushes read at 40 KB/s in {:.1f} s\n", GetParam(), refused, kRequests, read,
               seconds);
}

std::vector<std::string> FloodedCommands() {
    std::vector<std::string> commands;
    for (const auto& [command, flood] : Floods()) commands.push_back(command);
    return commands;
}

INSTANTIATE_TEST_SUITE_P(, PushFloods, testing::ValuesIn(FloodedCommands()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (const char letter : info.param) name += std::isalnum(letter) != 0 ? letter : '_';
                             return name;
                         });

}  // namespace
}  // namespace zq::test
