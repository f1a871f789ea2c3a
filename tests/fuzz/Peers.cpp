// What the other end of a connection can say.

#include <fmt/core.h>

#include "Stage.h"
#include "Target.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "game/frame/popups/NetPopup.h"
#include "server/Service.h"
#include "wire/Frames.h"

namespace zq::fuzz {
namespace {

/// A server in memory, and two players who are logged in to it.
class Table {
public:
    // The send callback is set before Greet, which may already speak through it. It captures this,
    // so a table must stay at one address.
    Table() {
        for (const int side : {0, 1}) {
            m_sessions.at(side).send = [this, side](std::string_view text) { Hear(side, text); };
            m_service.Greet(m_sessions.at(side));
            Ask(side, fmt::format("jo||{}|4711|||||0|pc|", kNames.at(side)));
        }
    }

    /// Each line is a request of the player that its first byte picks.
    void Play(std::string_view lines) {
        // A request such as a logout can leave a side without an account, so that side joins and
        // logs in again before the lines are played. The gold and gems give it something to spend.
        for (const int side : {0, 1}) {
            if (m_sessions.at(side).account) continue;
            Ask(side, fmt::format("jo||{}|4711|||||0|pc|", kNames.at(side)));
            Ask(side, fmt::format("login||{}|4711|en|pc_web|q", kNames.at(side)));
            Ask(side, fmt::format("se||nick|{}|gold|5000|gem|500", kNames.at(side)));
        }
        for (const std::string& line : Split(lines, "\n")) {
            // The low bit picks the side: '0' is 0x30 and gives 0, '1' is 0x31 and gives 1, and
            // other bytes also fall to one of the two. A line of one byte holds no request. The
            // length beside "\0" is needed, since the bare literal would read as empty text.
            if (line.size() > 1) Ask(line.front() & 1, Replace(line.substr(1), std::string_view("\0", 1), ""));
        }
    }

private:
    static constexpr std::array kNames{"ann", "bob"};

    // The counts are cleared first so that only this request's replies are seen. Answer must reply
    // before it returns, even to a request that makes no sense, or the check fails.
    void Ask(int side, std::string_view request) {
        m_replies = {};
        m_service.Answer(m_sessions.at(side), m_sessions.at(side).checksum.Seal(request));
        Require(m_replies.at(side) == 1 && m_replies.at(1 - side) == 0, "one reply, and only to the one who asked");
    }

    // A push may go to either player while the other asks, so it is checked for UTF-8 but not
    // counted as a reply.
    void Hear(int side, std::string_view text) {
        Require(IsValidUtf8(text), "the server speaks UTF-8");
        if (!wire::IsPush(text)) ++m_replies.at(side);
    }

    server::Service m_service{server::Content::Load(ProgramFolder().parent_path() / "share/zanquorim/server"),
                              ":memory:", std::nullopt};
    std::array<server::Session, 2> m_sessions;
    std::array<int, 2> m_replies{};
    // As the last member, this starts to listen after the service has loaded but before the
    // constructor's body sends a request. A line logged as an error fails the input.
    Log::Listener m_failures{
        [](Log::Level level, std::string_view line) { Require(level != Log::Level::Error, line); }};
};

// The seeds in Replies pick a popup by its position here: 3 is PopupRanking, 12 is PopupFriend. A
// name put in between shifts those after it.
constexpr std::array kPopupsThatListen{
    "PopupBannerBig",  "PopupEmail",  "PopupMail",   "PopupRanking",  "PopupMultiRanking",
    "PopupAttendance", "PopupCoupon", "PopupGacha",  "PopupShopLite", "PopupInven",
    "PopupShop",       "PopupChat",   "PopupFriend",
};

// The popup is written as a raw byte, not as digits, because Replies reads it from the first byte.
std::string Reply(int popup, MSG_TYPE type, std::string_view fields) {
    return fmt::format("{:c}{}|{}", popup, static_cast<int>(type), fields);
}

}  // namespace

Target Requests() {
    // The seeds are small conversations in which later lines build on earlier ones, as when bob
    // accepts the request that ann has just sent. One table serves every input and is not reset,
    // so what one input stores is there for the next.
    return {
        {
            "0friend||send|bob\n1friend||req_list|area\n1friend||accept|ann\n0friend||my_list|area|login_days",
            "0friend||msg|bob|BATTLE|x|\n0m_s_nick||bob|Hello|text|\n1friend||denied|ann\n0friend||delete|bob",
            "0chat||send|`a|b`\n1chat||history\n1chat||block|ann|x",
            "0coupon||WELCOME\n0m_l||0|20\n0m_g||1\n0m_r||1|2|\n0m_d||1",
            "0inven||buy|102:2\n0inven||now\n0inven||sell|102:1\n0inven||add|101:5\n0inven||money\n0inven||db|",
            "0pakage||db|\n0pakage||buy|stargazer\n0gacha_msg||normal\n0gacha||normal",
            "0pvp||in|arena 1|de,1,0,m\n1pvp||in|arena 1|kr,1,0,m\n0pvp||msg|text|S|4\n1pvp||end|win|\n0pvp||out",
            "0se||score_week|60|flag|de\n0ad||gem|20\n0ge||flag|nick|gem\n1rank_my||score_week|0|100",
            "0rank_msg||score_week\n0ge_pu||event_urls|small\n0pv||notice1||th\n0offerwall||list|google_qt",
            "0li||google|g1|\n0logout||\n0login_s||google|g1||en|pc_web|ver_and:1\n0log_add||a|1\n0pay_ad||movie_s||1",
        },
        [table = std::make_shared<Table>()](std::string_view bytes) { table->Play(bytes); }};
}

/// The first byte picks a popup. Each line after it is a message type's number, "|" and the reply's fields.
Target Replies() {
    const auto feed = [stage = std::make_shared<Stage>()](std::string_view bytes) {
        if (bytes.empty()) return;
        // The cast keeps bytes above 127 positive: 255 % 13 is 8, which picks PopupShopLite.
        const char* name = kPopupsThatListen.at(static_cast<std::uint8_t>(bytes.front()) % kPopupsThatListen.size());
        stage->Clear();
        // The reference turns false once an event destroys the popup, and the lines left are then
        // not delivered.
        const Ref<NetPopup> popup = stage->game.Open(fmt::format("Prefabs/Ui_Popup/{}", name))->Get<NetPopup>();
        stage->game.Step();
        // Going through UTF-32 and back makes valid UTF-8 of the bytes, as the server's own text
        // must be.
        for (const std::string& line : Split(ToUtf8(ToUtf32(bytes.substr(1))), "\n")) {
            MSG_paser reply(line);
            // A number that cannot be read becomes type 0. NextToken has taken it off, so the
            // popup gets only the fields.
            const auto type = static_cast<MSG_TYPE>(TryParseInt(reply.NextToken()).value_or(0));
            // As the client does, which catches what a receiver throws.
            if (popup) Refusable<std::exception>([&] { popup->Event(type, reply); });
        }
        stage->game.Step();
    };
    using enum MSG_TYPE;
    return {{
                Reply(0, PUBLIC_VALUE, "event_urls|1|Gift|http://a.example/a.png|http://a.example"),
                Reply(2, MAIL_LIST, "1|7|ann|Ann|m:Hello|20270104110000|0|1|gem:5"),
                Reply(3, RANK_MY, "elo_point|1|1200|2|2|1|ann|Ann|1200|de|2|bob|Bob|1100|kr"),
                Reply(4, RANK_INFO, "score_week|20270111000000|1|rank_up|3|gem:300"),
                Reply(6, COUPON, "ok"),
                Reply(7, GACHA_MSG, "normal|2|gem:5|10|101:1|30") + fmt::format("\n{}|101:1", static_cast<int>(GACHA)),
                Reply(10, PAKAGE_DB, R"(1|{"id":"a","cost_per":20})"),
                Reply(11, CHAT_HISTORY, "history|A|a|20270103120000") + "\n73|B|[ff0000]b",
                Reply(12, FRIEND_MY_LIST, "my_list|1|30|bob|Bob|20270103120000|de|3"),
                Reply(12, SERVER_MSG_BLOCK_USER, "20270103120000|why"),
            },
            feed};
}

/// However a stream is cut into pieces, the same frames come out of it.
Target Frames() {
    // The piece size must be above 0, or the loop would not move on. Whole frames are taken out
    // before the next piece goes in.
    const auto split = [](std::string_view bytes, std::size_t pieceSize) {
        wire::FrameSplitter splitter;
        std::vector<std::string> frames;
        for (std::size_t start = 0; start < bytes.size(); start += pieceSize) {
            splitter.Append(bytes.substr(start, pieceSize));
            while (std::optional<std::string> frame = splitter.Next()) frames.push_back(std::move(*frame));
        }
        return frames;
    };
    const auto feed = [split](std::string_view bytes) {
        const std::vector<std::string> frames = split(bytes, bytes.size());
        // The length gives a piece size of 1 to 7: 20 bytes are cut into 7, 7 and 6. With no bytes
        // the loop in split does not run, so the size of 0 passed above does not matter.
        Require(frames == split(bytes, bytes.size() % 7 + 1), "frames do not depend on the pieces");
        for (const std::string& frame : frames) {
            const wire::Checksum checksum(4242);
            const std::string sealed = checksum.Seal(frame);
            if (const std::optional<wire::Message> message = wire::SplitMessage(sealed)) {
                Require(checksum.Matches(message->checksum, message->fields), "a sealed frame passes");
            }
            MSG_paser fields(frame);
            // This makes one call more than the frame has bytes, so tokens are also asked for past
            // its end.
            for (std::size_t count = 0; count <= frame.size(); ++count) fields.NextToken();
        }
    };
    return {{wire::Frame("CHUNK|4242") + wire::Frame("ge|123|nick|`a|b\\``|gem|5") + wire::Frame("CHAT|A|b")}, feed};
}

}  // namespace zq::fuzz
