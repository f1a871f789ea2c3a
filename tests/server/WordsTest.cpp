/*
 * Sends text with hidden or direction-changing characters from one player, Ann, and checks what
 * another, Bob, gets to read. The fixture makes them friends and gives Ann a weekly score, so that
 * chat, alerts, mail, rankings and friend lists all have something to show. Messages are expected
 * to arrive with such characters removed, while nicknames holding them are mostly refused. Two
 * tests guard the edges: one tries the whole command table for a way through, the other checks
 * that honest scripts and emoji pass unchanged.
 */
#include <fmt/core.h>

#include "ServerTest.h"
#include "base/Text.h"
#include "server/topics/Topics.h"
#include "wire/FieldReader.h"

namespace zq::test {
namespace {

/// Each text that would show a reader something else than it says, beside what the reader sees of it.
const std::vector<std::pair<std::string, std::string>> kDisguised{
    {"gift\u202Etxt.exe", "gifttxt.exe"},
    {"\x1B[31mred\x1B[0m alert", "[31mred[0m alert"},
    {"one\r\ntwo\u2028three", "onetwothree"},
    {"bell\x01\x07\x08\t\x7F\u0085\u009B", "bell"},
    {"\u2066isolated\u2069 \u200Emarked\u200F\u061C", "isolated marked"},
};

/// Words in the game's scripts and emoji built with joiners, which reach others as they were typed.
const std::vector<std::string> kHonest{
    "مرحبا", "สวัสดี", "你好世界", "안녕하세요", "می\u200Cخواهم", "👨\u200D👩\u200D👧\u200D👦", "🏳\uFE0F\u200D🌈",
    "Zoë"};

// Members are initialised before the constructor's body runs, so both players have joined by the
// time the friendship is made there.
class Words : public ServerTest {
protected:
    Words() : ServerTest({"rules.json", kUnpacedChat}) {
        ExpectAnswers(ann, {{"friend||send|bob", "send|ok"}, {"se||score_week|100", "ok"}});
        ExpectAnswers(bob, {{"friend||accept|ann", "accept|ok"}});
    }

    /// Sends `text` to bob by every request that carries a player's words to another, and expects bob to read `seen`.
    void ExpectBobToRead(const std::string& text, const std::string& seen) {
        // Asked for each time, because tests rename Ann and the pushes carry her current nickname.
        const std::string nick = FieldsOf(ann.Ask("ge||nick")).at(0);
        // Drops what earlier steps left behind; the check below expects exactly two pushes, in
        // order.
        bob.TakePushes();
        EXPECT_EQ(ann.Ask("chat||send|" + text), "send|ok");
        EXPECT_EQ(ann.Ask("friend||msg|bob|" + text), "msg|ok");
        EXPECT_THAT(bob.TakePushes(), ElementsAre("CHAT|" + wire::Quote(nick) + '|' + wire::Quote(seen),
                                                  "ALERT|" + wire::Quote(nick + ": " + seen)));
        const auto history = FieldsOf(bob.Ask("chat||history"));
        // The newest line comes last in the history, and its text is the field before the final
        // one.
        EXPECT_EQ(history.at(history.size() - 2), seen);

        // The same text serves as title and as body, so one mail tests both.
        EXPECT_EQ(ann.Ask(fmt::format("m_s_nick||bob|ann|{0}|{0}", text)), "ok");
        const auto mails = FieldsOf(bob.Ask("m_l||0|1"));
        // A title written by a player is shown with "m:" before it, in the list as in the mail
        // itself; the body has no such mark.
        EXPECT_EQ(mails.at(6), "m:" + seen);
        const auto mail = FieldsOf(bob.Ask("m_g||" + mails.at(1)));
        EXPECT_EQ(mail.at(3), "m:" + seen);
        EXPECT_EQ(mail.at(4), seen);
    }

    /// What bob is shown of ann in the weekly ranking and in his list of friends: nickname, then flag.
    std::pair<std::string, std::string> AnnAsBobSeesHer() {
        const auto ranking = FieldsOf(bob.Ask("rank_my||score_week|0|10|flag"));
        const auto friends = FieldsOf(bob.Ask("friend||my_list"));
        // Both views must give the same nickname, so callers need only look at the one returned.
        EXPECT_EQ(friends.at(3), ranking.at(3));
        return {ranking.at(3), ranking.at(5)};
    }

    RawClient& ann = Join("ann");
    RawClient& bob = Join("bob");
};

TEST_F(Words, WhatDisguisesAPlayersWordsIsTakenOutBeforeAnotherReadsThem) {
    for (const auto& [text, seen] : kDisguised) ExpectBobToRead(text, seen);

    // The flag reaches Bob through the ranking, a path that ExpectBobToRead does not cover.
    ExpectAnswers(ann, {{"se||flag|\u202Ekr\u202C", "ok"}});
    const auto [nick, flag] = AnnAsBobSeesHer();
    EXPECT_EQ(nick, "ann");
    EXPECT_EQ(flag, "kr");
    ann.LogInAs("ann", false, "\u202Eko\x1B");
    EXPECT_EQ(FieldsOf(bob.Ask("friend||my_list|area")).at(5), "ko") << "the login's language, which friends read";
}

TEST_F(Words, ADuelsIntroductionLosesWhatWouldDisguiseItBeforeTheOpponentReadsIt) {
    for (const auto& [text, seen] : kDisguised) {
        SCOPED_TRACE(seen);
        // Bob enters first and waits, so that Ann's entry into the same arena pushes her
        // introduction to him.
        ExpectAnswers(bob, {{"pvp||in|arena 1|kr", "in|ok|1200"}});
        ExpectAnswers(ann, {{"pvp||in|arena 1|" + text, "in|ok|1200"}});
        const auto pushes = bob.TakePushes();
        // Must stop the test if it fails, as front() on an empty list is undefined.
        ASSERT_THAT(pushes, SizeIs(1));
        EXPECT_THAT(pushes.front(), EndsWith('|' + wire::Quote(seen)));
        // Both leave and their pushes are dropped, so the next text starts with an empty arena and
        // a single push.
        ExpectAnswers(ann, {{"pvp||out", "out|ok"}});
        ExpectAnswers(bob, {{"pvp||out", "out|ok"}});
        ann.TakePushes();
        bob.TakePushes();
    }
}

TEST_F(Words, ANicknameThatWouldDisguiseItselfIsRefused) {
    for (const char* nick :
         {"ann\u202Exe", "ann\x1B[31m", "ann\r\n", "ann\x07", "ann\u0085", "ann\u2066", "ann\u2028"}) {
        EXPECT_EQ(ann.Ask(fmt::format("se||nick|{}", nick)), "MSG|12") << nick;
        // Shows from outside that the refused name was not stored.
        EXPECT_EQ(bob.Ask(fmt::format("friend||send|{}", nick)), "send|fail") << "no such player: " << nick;
    }
    EXPECT_EQ(AnnAsBobSeesHer().first, "ann");
}

TEST_F(Words, ANicknameShowsAllThatItHolds) {
    // Each shows nothing, or less than it holds.
    for (const char* nick :
         {"\u200B\u200B\u200B", "ann\u2060",    "\uFEFFann",     "an\u00ADn",           "\u3164\u3164",
          "\u115F\u1160ab",     "a\u034Fb",     "ab\u2061",      "\u3000\u3000",        "\u2800\u2800\u2800",
          "\u0301\u0302\u0303", "\u200D\u200C", "\u200Dann",     "ann\u200C",           "an\u200Cn",
          "ab\u200Dب",          "ب\u200Cक",     "ann\uFE0F",     "\u2764\uFE0F\uFE0F",  "\uFE0Fann",
          "ab\U000E0100",       "ab\u180B",     "ann\U000E0041", "\u200E\u200F\u061Cx", "ann ",
          "\u00A0ann",          "ann\u3000"}) {
        EXPECT_EQ(ann.Ask(fmt::format("se||nick|{}", nick)), "MSG|12") << nick;
    }
    EXPECT_EQ(AnnAsBobSeesHer().first, "ann");

    // The joiners that a word or an emoji needs, and a variation selector after what it chooses a form of, are kept.
    for (const char* nick : {"می\u200Cخواهم", "क्\u200Dष", "ক্\u200Cষ", "ශ්\u200Dරී", "👩\u200D💻", "👩🏽\u200D🚀",
                             "🏳\uFE0F\u200D🌈", "❤\uFE0Fann", "1\uFE0F\u20E3ab", "葛\U000E0100城", "ᠠ\u180Bᠨ"}) {
        EXPECT_EQ(ann.Ask(fmt::format("se||nick|{}", nick)), "ok") << nick;
        // Compared with what was typed, so a name accepted but quietly altered would fail.
        EXPECT_EQ(AnnAsBobSeesHer().first, nick);
    }

    // The marks that lean the direction of writing are taken out, and the name that is left is the one checked.
    for (const auto& [typed, stored] : std::vector<std::pair<std::string, std::string>>{
             {"\u200Fann\u200E", "ann"}, {"سارا\u061C", "سارا"}, {"\u200Fعلی\u200F12", "علی12"}}) {
        // Here the change is made silently: the request succeeds, and Ann herself reads back the
        // shortened name.
        EXPECT_EQ(ann.Ask("se||nick|" + typed), "ok") << typed;
        EXPECT_EQ(ann.Ask("ge||nick"), stored) << typed;
        EXPECT_EQ(AnnAsBobSeesHer().first, stored);
    }
    // One letter is left of the two characters typed.
    EXPECT_EQ(ann.Ask("se||nick|b\u200F"), "MSG|12") << "too short once the mark is out";
    // Thirteen characters typed, twelve left, which is still allowed.
    EXPECT_EQ(ann.Ask("se||nick|\u200Fabcdefghijkl"), "ok") << "long enough once it is";
    // A different mark before the same twelve letters leads to the same stored name, so two
    // players cannot look alike this way.
    EXPECT_EQ(bob.Ask("se||nick|\u200Eabcdefghijkl"), "MSG|15") << "and taken";
}

TEST_F(Words, NoRequestOfTheTableCarriesWhatDisguisesATextToAnotherPlayer) {
    // Holds an override, an escape sequence, a line break and an isolate, between two plain
    // letters.
    const std::string hostile = "x\u202E\x1B[31m\r\n\u2066y";
    // Whatever bob can read of ann, or has been sent.
    const auto readByBob = [&] {
        std::vector<std::string> read = bob.TakePushes();
        for (const char* request : {"chat||history", "friend||my_list|area|login_days", "friend||req_list|area"}) {
            read.push_back(bob.Ask(request));
        }
        for (const char* ranking : {"score_week", "score_best", "elo_point", "test_elo"}) {
            read.push_back(bob.Ask(fmt::format("rank_my||{}|0|10|flag", ranking)));
        }
        const auto mails = FieldsOf(bob.Ask("m_l||0|100"));
        read.insert(read.end(), mails.begin(), mails.end());
        // The list starts with a count, followed by seven fields for each mail with the id first,
        // so ids stand at 1, 8, 15 and so on.
        for (std::size_t id = 1; id + 6 < mails.size(); id += 7) read.push_back(bob.Ask("m_g||" + mails[id]));
        return read;
    };
    ExpectAnswers(ann, {{"se||score_best|100|flag|kr", "ok"}});

    for (const server::Command& command : server::AllCommands()) {
        // It would end the account that bob reads.
        if (command.words == "KILL_ME") continue;
        const std::string words = Replace(command.words, "|", "||");
        // Each prefix moves the hostile fields to another place or names a plausible target, since
        // many requests only pass text on after a valid first field.
        for (const std::string_view before : {"", "bob|", "ann|4711|", "flag|", "nick|", "text|"}) {
            // Words of two parts already contain the empty field: friend|msg with "bob|" gives
            // friend||msg|bob|, while se with "flag|" gives se||flag|.
            std::string request = fmt::format("{}{}{}", words, Contains(words, "||") ? "|" : "||", before);
            for (int field = 0; field < 5; ++field) request += hostile + '|';
            ann.Ask(request);
            // A request may have cost Ann her login or her name; she logs in again so that the
            // next one is not refused for that alone.
            if (ann.Ask("ge||nick") != "ann") ann.LogInAs("ann");
            // Read after every single request, so a failure names the one that caused it.
            for (const std::string& text : readByBob()) {
                EXPECT_FALSE(HasDisguising(text)) << request << " led bob to read: " << text;
            }
        }
    }
}

TEST_F(Words, HonestWordsOfEveryScriptReachOthersUnchanged) {
    for (const std::string& text : kHonest) {
        ExpectBobToRead(text, text);
        EXPECT_EQ(ann.Ask("se||nick|" + text), "ok") << text;
        EXPECT_EQ(AnnAsBobSeesHer().first, text);
        const std::string twice = fmt::format("{} {}", text, text);
        // By now Ann's nickname is the text too, so this also checks that pushes carry such a name
        // unchanged.
        ExpectBobToRead(twice, twice);
    }
}

}  // namespace
}  // namespace zq::test
