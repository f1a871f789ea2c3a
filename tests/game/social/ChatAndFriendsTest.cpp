/*
 * Runs the chat, the friends list and the rankings against a real local server, with raw clients
 * or a second game in the part of the other players. Text goes out through the popups and is
 * compared both on the screen and in the messages that the other side receives. Some tests hand a
 * ready message to a popup's event handler instead, where exact times or a damaged reply are
 * needed. The last part starts two games in separate processes and keeps them in step over a
 * socket pair.
 */
#include <sys/socket.h>
#include <unistd.h>

#include "base/Text.h"
#include "engine/scene/Calendar.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/popups/ranking/ScriptPopupMultiRanking.h"
#include "game/popups/social/ScriptPopupChat.h"
#include "game/popups/social/ScriptPopupFriend.h"
#include "social/SocialTest.h"

namespace zq::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Holds what could break a line on its way: the character that separates fields, the start of a
// chat message, a backtick, a colour tag in brackets and a character of four bytes.
constexpr const char* kAwkward = "a|b `c` CHAT| [ff0000]d 🌟";

using Chat = SocialTest;

TEST_F(Chat, LinesArriveAsTypedButMaskedAndCanBeReported) {
    RawClient& other = Join("Altair");
    TapAndSettle("SceneMain.Open_Chat");
    // One line is there from the start, the welcome. The player's own and the other's make it
    // three.
    EXPECT_THAT(TextsOf("Label_닉네임"), testing::SizeIs(1));

    Write(kAwkward);
    TapAndSettle("Send");
    other.Ask("chat||send|Shit, what a SHIT shot. It went along the wall and came straight back down again!");
    Await([&] { return TextsOf("Label_대사").size() == 3; }, "the other player's line");
    Settle();
    // A backtick is shown as an asterisk and the rest of the line stays as typed. The masked word
    // is replaced letter for letter in both spellings.
    EXPECT_THAT(TextsOf("Label_대사"),
                ElementsAre(testing::_, Replace(kAwkward, "`", "*"), testing::StartsWith("****, what a **** shot.")));
    // The other client receives the line as Net_ST::CPC encodes it, since its own separators would
    // otherwise split the message.
    EXPECT_THAT(other.TakePushes(), Contains("CHAT|Vega|" + Net_ST::CPC(kAwkward)));

    TapAndSettle("Item_Altair/Report");
    Tap("Ok");
    Acknowledge("Support has your report.\r\nThank you.");
}

TEST_F(Chat, ALineOfANameThatWouldDisguiseItselfIsShownWithoutTheDisguiseAndCanBeReported) {
    // The name gets a character that reverses the direction of the text, so that \"riatla\" would
    // read as \"altair\", and a control character at its end. Both must be gone from what is
    // shown.
    RawClient& other = Join("Altair");
    // As a server restored from a file that was written before it refused such names.
    RunSql(server, "UPDATE private_values SET value = '\u202Eriatla\a' WHERE name = 'nick' AND value = 'Altair'");
    TapAndSettle("SceneMain.Open_Chat");
    other.Ask("chat||send|\u202Eolleh");
    Await([&] { return TextsOf("Label_대사").size() == 2; }, "the other player's line");
    Settle();
    EXPECT_THAT(TextsOf("Label_닉네임"), Contains("riatla"));
    EXPECT_THAT(TextsOf("Label_대사"), Contains("olleh"));
    EXPECT_TRUE(Look().Shows("riatla : olleh")) << "the ticker";
    // Looks through the labels of the whole screen, so one that shows the raw name outside the
    // chat list is found too.
    for (const auto& label : Look().labels) EXPECT_FALSE(HasDisguising(label.text)) << label.path;

    // The object in the list keeps the raw name, which is why the path needs it, while the
    // question that opens quotes the name without the disguise.
    TapAndSettle("Item_\u202Eriatla\a/Report");
    EXPECT_THAT(TextOf("Body/Text"), testing::StartsWith("\"riatla\""));
    Tap("Ok");
    Acknowledge("Support has your report.\r\nThank you.");
}

TEST_F(Chat, APlayerMutedByReportsIsToldForHowLong) {
    // Three different players report Vega, and together they bring about the mute.
    for (const char* nick : {"Altair", "Deneb", "Rigel"}) EXPECT_EQ(Join(nick).Ask("chat||block|Vega|x"), "block|ok");
    TapAndSettle("SceneMain.Open_Chat");
    Write("Anyone there?");
    TapAndSettle("Send");
    AwaitPopup("ScriptPopupOk");
    EXPECT_EQ(TextOf("Title"), "Muted for 30 min\r\n");
    Acknowledge("You have been reported, and support is reviewing your messages.");
    // Just the welcome is left, so the refused line was not added to the sender's own list.
    EXPECT_THAT(TextsOf("Label_대사"), testing::SizeIs(1));
}

/// A player who may say one line and no more for a long while, in the device's language, with the title that the
/// refusal of a line too many has in it.
class ChatTooFast : public SocialTest, public testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    void SetUp() override {
        options.locale = GetParam().first;
        // A burst of one lets the first line through. At 0.0001 a second the next would be allowed
        // after 10,000 seconds, far beyond the test. The rules must be changed before the server
        // starts and reads them.
        server.Patch("rules.json", R"({"chat": {"sender": {"per_second": 0.0001, "burst": 1}}})");
        StartServer();
        AcceptTheTermsWhereAsked();
        EnterAs("Vega");
    }
};

TEST_P(ChatTooFast, ALineTooManyIsToldAsTooFastAndNoMuteInThePlayersLanguage) {
    TapAndSettle("SceneMain.Open_Chat");
    Write("one");
    TapAndSettle("Send");
    Write("two");
    TapAndSettle("Send");
    AwaitPopup("ScriptPopupOk");
    EXPECT_EQ(TextOf("Title"), GetParam().second);
    // Korean letters may appear in the Korean version and must not in the others, which finds a
    // text that was left untranslated.
    EXPECT_EQ(HasHangul(TextOf("Body/Text")), options.locale == "ko_KR") << TextOf("Body/Text");
    if (options.locale == "en_US") {
        EXPECT_EQ(TextOf("Body/Text"), "That message was not sent.\r\nWait a moment, then try again.");
    }
    ExpectEveryLabelFits();
    game->Back();
    Settle();
    EXPECT_THAT(TextsOf("Label_대사"), ElementsAre(testing::_, "one")) << "the welcome and the line that went";
}

// Pairs a device language with the title expected in it. The prefix is empty because the suite
// needs no name beyond that of its class.
INSTANTIATE_TEST_SUITE_P(, ChatTooFast,
                         testing::Values(std::pair{"ko_KR", "채팅이 너무 빨라요"}, std::pair{"en_US", "Too fast"},
                                         std::pair{"ja_JP", "送信が速すぎます"}, std::pair{"zh_CN", "发送太快了"},
                                         std::pair{"zh_TW", "發送太快了"}, std::pair{"pt_BR", "Rápido demais"},
                                         std::pair{"es_ES", "Demasiado rápido"}, std::pair{"de_DE", "Zu schnell"},
                                         std::pair{"ru_RU", "Слишком быстро"}, std::pair{"ar_SA", "سريع جدًا"},
                                         std::pair{"fr_FR", "Trop rapide"}, std::pair{"id_ID", "Terlalu cepat"},
                                         std::pair{"it_IT", "Troppo veloce"}, std::pair{"vi_VN", "Gửi quá nhanh"},
                                         std::pair{"th_TH", "ส่งเร็วเกินไป"}));

TEST_F(Chat, TheTickerOutlivesThePopupAndOpensTheHistory) {
    TapAndSettle("SceneMain.Open_Chat");
    // The popup is opened and closed first, so the line arrives while just the ticker can show it.
    TapAndSettle("Close");
    Join("[s]Al").Ask("chat||send|[ff0000]hello");
    Await([&] { return !TextsOf("Strip/Line").empty(); }, "the ticker");
    // The bracket that opens the name is swapped for its full-width form, so the name cannot act
    // as a tag. The message keeps its own bracket.
    EXPECT_EQ(TextOf("Strip/Line"), "［s]Al : [ff0000]hello");

    TapAndSettle("WidgetChat.Show_Chat");
    EXPECT_THAT(TextsOf("Label_대사"), ElementsAre("[ff0000]hello"));

    // The test clock stands at noon: the same hour a day earlier gives one day, 11:00 gives one
    // hour and 11:01 gives 59 minutes. Ages are cut down to the largest whole unit.
    MSG_paser history("history|A|a|20270103120000|B|b|20270104110000|C|c|20270104110100");
    SceneObject::FindFirst<ScriptPopupChat>()->Event(MSG_TYPE::CHAT_HISTORY, history);
    Settle();
    EXPECT_THAT(TextsOf("Label_지남"), ElementsAre("1 Days ago", "1 Hours ago", "59 Minutes ago"));
}

TEST_F(Chat, AFloodFromAnotherSenderNeitherCutsTheGameOffNorFillsItsList) {
    TapAndSettle("SceneMain.Open_Chat");
    RawClient& flooder = Join("Altair");
    constexpr int kLines = 1500;
    std::string flood;
    // The requests are encoded one by one and joined, so the server gets them in one go and not at
    // the pace of its replies.
    for (int line = 0; line < kLines; ++line) flood += flooder.Encode(fmt::format("chat||send|{}", line));
    flooder.SendBytes(flood);
    int refused = 0;
    // Counts replies and not frames. The flooder also receives chat lines, which arrive between
    // the replies and are skipped.
    for (int reply = 0; reply < kLines;) {
        // A closed connection gives no frame, which becomes an empty text and ends the test
        // instead of the loop running on.
        const std::string frame = flooder.Receive().value_or("");
        ASSERT_FALSE(frame.empty()) << "the flooder's connection ended";
        if (frame.starts_with("CHAT|")) continue;
        refused += frame.ends_with("|send|fast") ? 1 : 0;
        ++reply;
    }
    // The limit on a sender may let fewer than 20 of the 1500 lines through.
    EXPECT_GT(refused, kLines - 20);

    // The whole flood has been relayed; three seconds, frame by frame, while the game takes it in.
    for (int step = 0; step < 60; ++step) {
        game->Wait(0.05);
        ASSERT_EQ(Net_ST::I().Get_State(), SOCKET_STATE::MSGREADY) << "at " << step * 0.05 << " s";
    }

    // Another player sends this line, because the flooder has used up its allowance. Its arrival
    // shows that the game still follows the chat.
    Join("Deneb").Ask("chat||send|still here");
    Await([&] { return !TextsOf("Label_대사").empty() && TextsOf("Label_대사").back() == "still here"; },
          "a line after the flood");
    EXPECT_LE(TextsOf("Label_대사").size(), 10u) << "the welcome, a few of the flood and the line after it";
}

class Friends : public SocialTest {
protected:
    void Open() {
        game->Open("Prefabs/Ui_Popup/PopupFriend");
        Settle();
    }

    // The button opens the text popup, where the text is written and confirmed. What the server
    // answers is left to the caller to check.
    void Submit(std::string_view button, std::string text) {
        TapAndSettle(button);
        Write(std::move(text));
        TapAndSettle("ScriptPopupText.Button_OK");
    }
};

TEST_F(Friends, AreMadeWrittenToAndRemoved) {
    RawClient& altair = Join("Altair");
    RawClient& deneb = Join("Deneb");
    altair.Ask("friend||send|Vega");
    deneb.Ask("friend||send|Vega");
    Open();
    // Accepts Altair's request alone. Deneb's is still waiting, yet both names are expected, as
    // friends and requests appear in the same list with the friend first.
    Tap("Item_wait_0/Accept");
    Acknowledge("You are friends now.");
    EXPECT_THAT(TextsOf("Label_<#112>닉네임"), ElementsAre("Altair", "Deneb"));
    // Altair's client is still connected, so the friend counts as online.
    EXPECT_EQ(TextsOf("Label_<#112>접속시간").at(0), "Online...");
    ExpectEveryLabelFits();

    // Declining Deneb's request clears the way for the request in the other direction below.
    Tap("Refuse");
    Acknowledge("You have declined the request.");
    // The separator must travel as part of the name. If it cut the text off there, Deneb would be
    // found and asked.
    Submit("ScriptPopupFriend.FRIEND_MAKE", "Deneb|x");
    Acknowledge("There is no such player.");
    Submit("ScriptPopupFriend.FRIEND_MAKE", "Deneb");
    Acknowledge("Your friend request has been sent.");
    EXPECT_THAT(deneb.Ask("friend||req_list"), HasSubstr("Vega"));

    Submit("Challenge", "a|b");
    EXPECT_THAT(altair.TakePushes(), Contains(HasSubstr("Vega: a|b")));
    Submit("Write", kAwkward);
    Acknowledge("Your mail is on its way.");
    // A field of the first reply tells which mail to ask for. The text must come out of the second
    // reply with its separator, backtick and emoji unchanged.
    EXPECT_THAT(FieldsOf(altair.Ask("m_g||" + FieldsOf(altair.Ask("m_l||0|1")).at(1))), Contains(kAwkward));

    Tap("Remove");
    Acknowledge("You are no longer friends.");
    EXPECT_THAT(TextsOf("Label_<#112>닉네임"), testing::IsEmpty());
}

TEST_F(Friends, ANameThatWouldDisguiseItselfIsShownWithoutTheDisguiseAndStillReachesItsPlayer) {
    Join("Altair").Ask("friend||send|Vega");
    // As a server restored from a file that was written before it refused such names.
    RunSql(server, "UPDATE private_values SET value = '\u202Eriatla\a' WHERE name = 'nick' AND value = 'Altair'");
    Open();
    EXPECT_THAT(TextsOf("Label_<#112>닉네임"), ElementsAre("riatla"));
    Tap("Item_wait_0/Accept");
    Acknowledge("You are friends now.");
    // The friend is shown without the disguise, but accepting and removing must still find the
    // player under the raw name. The acknowledgements show that both did.
    EXPECT_THAT(TextsOf("Label_<#112>닉네임"), ElementsAre("riatla"));
    Tap("Remove");
    Acknowledge("You are no longer friends.");
}

/// Minutes since friends were last seen, as many as the list shows at once.
constexpr const char* kMinutesAway[] = {"0", "59.9", "60", "1439", "1440", "525600"};

// A device language and the texts it should show, in the order of kMinutesAway.
struct Absences {
    const char* locale;
    std::vector<std::string> shown;
};

class FriendsAway : public Friends, public testing::WithParamInterface<Absences> {
protected:
    void SetUp() override {
        // The language has to be set before the game is started by entering.
        options.locale = GetParam().locale;
        StartServer();
        EnterAs("Vega");
    }
};

TEST_P(FriendsAway, AreToldInWholeUnitsWithTheNumberInItsPlaceAndAShortReplyIsReported) {
    Open();
    // The reply announces one friend more than it contains: seven, with six following.
    std::string reply = fmt::format("my_list|50|{}", std::size(kMinutesAway) + 1);
    for (const char* minutes : kMinutesAway) reply += fmt::format("|P{0}|{0}|en|1", minutes);
    MSG_paser list(reply);
    // Reading the missing friend throws, and the log names its index, 6 when counted from zero.
    // The six complete ones before it must still be listed.
    EXPECT_ANY_THROW(SceneObject::FindFirst<ScriptPopupFriend>()->Event(MSG_TYPE::FRIEND_MY_LIST, list));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr(fmt::format("[{}]열 에러", std::size(kMinutesAway)))));
    Settle();
    // Units are cut down and not rounded: 59.9 minutes show as 59, 60 as one hour, 1439 as 23
    // hours and 1440 as one day. The number stands in the middle in some languages, so it cannot
    // simply be put in front.
    EXPECT_EQ(TextsOf("Label_<#112>접속시간"), GetParam().shown);
    ExpectEveryLabelFits();
}

INSTANTIATE_TEST_SUITE_P(
    , FriendsAway,
    testing::Values(
        Absences{"en_US",
                 {"0 Minutes ago", "59 Minutes ago", "1 Hours ago", "23 Hours ago", "1 Days ago", "365 Days ago"}},
        Absences{"ru_RU", {"0 мин назад", "59 мин назад", "1 ч назад", "23 ч назад", "1 дн. назад", "365 дн. назад"}},
        Absences{"fr_FR", {"Il y a 0 min", "Il y a 59 min", "Il y a 1 h", "Il y a 23 h", "Il y a 1 j", "Il y a 365 j"}},
        Absences{"ar_SA", {"قبل 0 دقيقة", "قبل 59 دقيقة", "قبل 1 ساعة", "قبل 23 ساعة", "قبل 1 يوم", "قبل 365 يوم"}},
        Absences{"de_DE", {"Vor 0 Min.", "Vor 59 Min.", "Vor 1 Std.", "Vor 23 Std.", "Vor 1 Tg.", "Vor 365 Tg."}}),
    [](const auto& absences) { return std::string(absences.param.locale).substr(0, 2); });

TEST_F(Friends, ARequestTellsInLocalTimeWhenItWasMade) {
    Calendar::SetUtcOffset(9 * 3600);
    Open();
    MSG_paser requests("req_list|2|Altair|90|us|3|Deneb|1500|kr|12");
    // The clock stands at noon UTC, so 21:00 with the offset of nine hours. A request made 90
    // minutes ago dates from 19:30, and one made 1500 minutes, or 25 hours, ago from 20:00 the day
    // before.
    SceneObject::FindFirst<ScriptPopupFriend>()->Event(MSG_TYPE::FRIEND_REQ_LIST, requests);
    Settle();
    EXPECT_THAT(TextsOf("Label_<#112>접속시간"), ElementsAre("01.04  19:30", "01.03  20:00"));
    EXPECT_THAT(TextsOf("Label_<#112>언어"), ElementsAre("[US]", "[KR]"));
    EXPECT_THAT(TextsOf("Label_<#112>레벨"), ElementsAre("Lv. 3", "Lv. 12"));
}

/// Two real clients, each in a process of its own.
class TwoPlayers : public Friends {
protected:
    void SetUp() override { StartServer(); }

    // Runs the same steps as Altair in a started process and as Vega in this one, then waits for
    // the other to end. The steps tell the two apart by the nickname they are given.
    void Both(const std::function<void(const std::string& nick)>& play) {
        std::array<int, 2> ends{};
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()), 0);
        const auto run = [&](const std::string& nick, int side) {
            m_line = ends.at(side);
            // Each side gives up its copy of the other's end, so that the socket reports the end
            // when the other process stops.
            close(ends.at(1 - side));
            // Limits the wait in Meet to a minute, so a player that hangs cannot hold the other
            // for good.
            constexpr timeval kPatience{.tv_sec = 60};
            setsockopt(m_line, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
            // Separate folders keep the two games from sharing an account or settings.
            options.dataFolder = folder / nick;
            EnterAs(nick);
            play(nick);
        };
        const auto awaitOther = StartRun([&] { run("Altair", 1); });
        run("Vega", 0);
        awaitOther();
    }

    /// Waits until the other has come as far.
    void Meet() {
        char token = 0;
        // Each side sends a byte before it waits for one, so neither blocks the other. If the
        // other has gone, MSG_NOSIGNAL turns the signal into a failed send. An ended socket gives
        // 0 from recv and a time-out gives -1, so both throw. The two sides must call this equally
        // often.
        if (send(m_line, &token, 1, MSG_NOSIGNAL) != 1 || recv(m_line, &token, 1, 0) != 1) {
            throw std::runtime_error("the other player has gone, or has not come in a minute");
        }
    }

private:
    int m_line = -1;
};

TEST_F(TwoPlayers, ChatBecomeFriendsAndMeetInTheRankings) {
    Both([&](const std::string& nick) {
        const bool isVega = nick == "Vega";
        TapAndSettle("SceneMain.Open_Chat");
        // Both have the chat open before either writes, otherwise the later one could miss the
        // first line.
        Meet();
        Write("I am " + nick);
        TapAndSettle("Send");
        Meet();
        Await([&] { return TextsOf("Label_대사").size() == 3; }, "both lines");
        // The order is left open, since either line may reach the server first.
        EXPECT_THAT(TextsOf("Label_대사"), testing::IsSupersetOf({"I am Vega", "I am Altair"}));
        TapAndSettle("Close");

        if (isVega) {
            Open();
            Submit("ScriptPopupFriend.FRIEND_MAKE", "Altair");
            Acknowledge("Your friend request has been sent.");
            TapAndSettle("Close");
        }
        // Altair opens the list after Vega's request has been acknowledged, so the request is
        // there to accept. The next meeting does the same for the friendship.
        Meet();
        if (!isVega) {
            Open();
            Tap("Item_wait_0/Accept");
            Acknowledge("You are friends now.");
            TapAndSettle("Close");
        }
        Meet();
        Open();
        EXPECT_THAT(TextsOf("Label_<#112>닉네임"), ElementsAre(isVega ? "Altair" : "Vega"));
        TapAndSettle("Close");

        // The turn stands for the result here: Altair's 50 has to rank above Vega's 30.
        BlockManager::Instance()->Turn = isVega ? 30 : 50;
        const auto ranking = game->Open("Prefabs/Ui_Popup/PopupMultiRanking")->Get<ScriptPopupMultiRanking>();
        Settle();
        // Neither asks for the list before both have opened the ranking with their own result, so
        // both lists can hold both players.
        Meet();
        ranking->RankCall();
        Settle();
        // The last is the player's own line.
        EXPECT_THAT(TextsOf("Label_닉네임"), ElementsAre("Altair", "Vega", nick));
        TapAndSettle("Best");
        // The first two values are the ranking from the top, and the third repeats the player's
        // own.
        EXPECT_THAT(TextsOf("Label_점수"), ElementsAre("50", "30", isVega ? "30" : "50"));
    });
}

}  // namespace
}  // namespace zq::test
