/*
 * Drives the mailbox and its detail popup by taps against a real local server, and compares the
 * labels with what was put into the server's database. Mails are put in before the mailbox is
 * opened, and each new one goes on top, so Item_0 is the latest. What stands before a title's
 * first colon is the mail's kind and is not shown.
 */
#include "base/Text.h"
#include "device/services/Links.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "game/popups/mail/ScriptPopupMail.h"
#include "game/popups/mail/ScriptPopupMailDetail.h"
#include "social/SocialTest.h"

namespace zq::test {
namespace {

using testing::ElementsAre;

class Mailbox : public SocialTest {
protected:
    void Open() { TapAndSettle("SceneMain.Show_Mail"); }
    static Ref<ScriptPopupMail> List() { return SceneObject::FindFirst<ScriptPopupMail>(); }

    // Needs the mailbox to be open. The same message appears when nothing was deleted, so a caller
    // must check what is left.
    void DeleteReadMails() {
        TapAndSettle("DeleteRead");
        Tap("Ok");
        Acknowledge("The mail has been deleted.");
    }
};

TEST_F(Mailbox, ACouponsMailShowsItsBannerAndIsClaimedAndDeleted) {
    Post("v:");
    // Only the first colon ends the kind: "Event 10:00" keeps its own. The "v:" mail is not
    // expected in the list at all.
    Post("m:Event 10:00");
    Net_ST::I().Call_UseCoupon(nullptr, "WELCOME");
    // Read after the coupon is used and before Receive, so the 100 stars checked below come from
    // claiming.
    const int stars = Net_ST::I().INVEN_GEM;
    Open();
    EXPECT_THAT(TextsOf("Label_타이틀"), ElementsAre("Welcome gift", "Event 10:00"));

    TapAndSettle("Item_0");
    // Looks the popup up again on each poll, since the mail is closed and reopened between the two
    // waits. The picture may still be null, but the popup must exist.
    const auto banner = [] { return SceneObject::FindFirst<ScriptPopupMailDetail>()->Object().GetBelow<Picture>(); };
    Await([&] { return banner() && banner()->Width() > 300; }, "the downloaded banner");
    TapAndSettle("Close");
    TapAndSettle("Item_0");
    Await([&] { return banner() && banner()->Width() > 300; }, "the cached banner");
    EXPECT_THAT(TextsOf("Label_갯수"), testing::UnorderedElementsAre("x100", "x500", "x1"));
    ExpectEveryLabelFits();
    Tap("Link");
    EXPECT_THAT(device::Links::Current().opened,
                ElementsAre(testing::MatchesRegex("http://127.0.0.1:[0-9]+/index.html")));

    TapAndSettle("Delete");
    EXPECT_EQ(TextOf("Body/Text"), "It has unclaimed items.\r\nDelete it anyway?");
    // Back declines the question, so the mail must still be there for Receive.
    game->Back();
    Settle();
    Tap("Receive");
    Acknowledge("The items are yours.");
    EXPECT_EQ(Net_ST::I().INVEN_GEM, stars + 100);
    EXPECT_EQ(STD::I().m_myNewMail, "2");

    Tap("Delete");
    Acknowledge("The mail has been deleted.");
    List()->LoadMailList(0, 20);
    Settle();
    EXPECT_THAT(TextsOf("Label_타이틀"), ElementsAre("Event 10:00"));
}

TEST_F(Mailbox, AMailThatWouldDisguiseItsTitleItsSenderOrItsTextIsShownWithoutTheDisguise) {
    // As a server that errs might keep it; a family's emoji holds joiners, which stay.
    RunSql(server,
           "INSERT INTO mails (account, sent, sender_id, sender_nick, title, text, goods, links) "
           "SELECT id, 1799064000, '', '\u202Eagev\a', 'm:\u202EGift\a', "
           "'For \u2067you\u2069 \U0001F469\u200D\U0001F467\u0085', '', '' FROM accounts");
    Open();
    EXPECT_THAT(TextsOf("Label_타이틀"), ElementsAre("Gift"));
    // U+202E draws what follows it from right to left, so "agev" would read as "vega", the
    // player's own name. The bare letters must remain, in the order in which they were stored.
    EXPECT_THAT(TextsOf("Label_발송자"), ElementsAre("agev"));
    TapAndSettle("Item_0");
    EXPECT_EQ(TextOf("Letter"), "For you \U0001F469\u200D\U0001F467");
    for (const auto& label : Look().labels) EXPECT_FALSE(HasDisguising(label.text)) << label.path;
}

/// The locale of the device, and the title and text of the coupon's mail in its language.
class MailInTheReadersLanguage : public SocialTest,
                                 public testing::WithParamInterface<std::tuple<const char*, const char*, const char*>> {
protected:
    // Replaces the base SetUp because the locale must be set before the first launch, which for
    // ko_KR is the earlier run that accepts the terms. The server starts before that run, as its
    // address goes into the options.
    void SetUp() override {
        options.locale = std::get<0>(GetParam());
        StartServer();
        AcceptTheTermsWhereAsked();
        EnterAs("Vega");
    }
};

TEST_P(MailInTheReadersLanguage, ComesFromTheServerInItAndFits) {
    Net_ST::I().Call_UseCoupon(nullptr, "WELCOME");
    TapAndSettle("SceneMain.Show_Mail");
    EXPECT_THAT(TextsOf("Label_타이틀"), ElementsAre(std::get<1>(GetParam())));
    ExpectEveryLabelFits();
    TapAndSettle("Item_0");
    EXPECT_EQ(TextOf("Letter"), std::get<2>(GetParam()));
    ExpectEveryLabelFits();
}

INSTANTIATE_TEST_SUITE_P(
    , MailInTheReadersLanguage,
    testing::Values(std::tuple{"ru_RU", "Подарок новичку", "Фонарик в дорогу и кое-что на расходы."},
                    std::tuple{"ar_SA", "هدية الترحيب", "فانوس للطريق، وشيء تنفقه على طوله."},
                    std::tuple{"ko_KR", "환영 선물", "길을 밝힐 등불 하나와, 가는 길에 쓸 것을 조금 드려요."},
                    std::tuple{"ja_JP", "ウェルカムギフト", "道を照らすちょうちんと、道中で使えるものをどうぞ。"},
                    std::tuple{"de_DE", "Willkommensgeschenk", "Ein Lampion für unterwegs und etwas zum Ausgeben."}));

TEST_F(Mailbox, TwoQuickPressesOpenEachMailUnderItsOwnId) {
    Post("m:Second");
    Post("m:First");
    Open();
    // Pressed without settling in between. If both popups took the id pressed last, deleting from
    // the first would remove "Second".
    for (const char* row : {"Item_0", "Item_1"}) List()->Click_ViewDetail(PartOf(List()->Object(), row));
    Settle();

    const auto details = SceneObject::FindAll<ScriptPopupMailDetail>();
    ASSERT_EQ(details.size(), 2U);
    details.front()->Click_Delete();
    Settle();
    EXPECT_THAT(TextsOf("Label_타이틀"), ElementsAre("Second"));
    EXPECT_EQ(TextOf("Letter"), "About m:Second");
}

TEST_F(Mailbox, TheNewestTwentyAreListedAndNoneIsDeletedWhileAllAreNew) {
    for (int mail = 0; mail < 35; ++mail) Post(fmt::format("i:Gift {}", mail), "gold:1");
    // Without its kind, the whole field is the title of an item's row.
    Post("Plain");
    Open();
    // Counts the date labels under the popup itself, since TextsOf sees only visible labels and
    // would miss rows that are out of view.
    const auto rows = [] {
        return std::ranges::count_if(List()->Object().GetAllBelow<Label>(), [](const Ref<Label>& label) {
            return label->Object().Name() == "Label_수신일자";
        });
    };
    EXPECT_EQ(rows(), 20);
    EXPECT_EQ(TextOf("Item_0/Label_타이틀"), "Plain");
    EXPECT_EQ(Look().FindLabel("Item_0/Label_발송자"), nullptr);
    EXPECT_EQ(TextOf("Item_1/Label_타이틀"), "Gift 34");

    DeleteReadMails();
    EXPECT_EQ(rows(), 20);
    // The list stops at 20 rows, so the database is asked: 35 gifts and "Plain" make 36.
    EXPECT_EQ(RunSql(server, "SELECT count(*) FROM mails"), "36");
}

TEST_F(Mailbox, AnOpenedMailMakesRoomOnlyForWhatItCarries) {
    // One amount is expected of these three goods: the second gold entry adds none, and the table
    // lacks 999.
    Post("m:Goods", "gold:100,gold:5,999:1", "url:{web}/index.html");
    Post("m:Words");
    Open();
    const struct {
        const char* row;
        bool hasLink, hasItems;
        std::vector<std::string> amounts;
    } mails[] = {{"Item_0", false, false, {}}, {"Item_1", true, true, {"x100"}}};
    for (const auto& mail : mails) {
        SCOPED_TRACE(mail.row);
        TapAndSettle(mail.row);
        const Ref<ScriptPopupMailDetail> detail = SceneObject::FindFirst<ScriptPopupMailDetail>();
        EXPECT_EQ(PartOf(detail->Object(), "Links")->IsActive(), mail.hasLink);
        EXPECT_EQ(PartOf(detail->Object(), "Items")->IsActive(), mail.hasItems);
        std::vector<std::string> amounts;
        for (const Ref<Label>& label : detail->Object().GetAllBelow<Label>()) {
            if (label->Object().Name() == "Label_갯수") amounts.push_back(label->Text());
        }
        EXPECT_EQ(amounts, mail.amounts);
        game->Back();
        // The next round takes the first detail popup it finds, which must not be the one still
        // closing.
        AwaitNoPopup("ScriptPopupMailDetail");
    }
    // The id that the table lacks.
    EXPECT_THAT(errors.Take(), ElementsAre(testing::HasSubstr("[id:999]")));
}

TEST_F(Mailbox, GoodsThatDoNotFitAreNotDeletedAsRead) {
    Post("i:Too much", "101:2000000");
    Open();
    // A mail whose goods do not fit must not count as read, or the tidying below would delete it
    // unclaimed.
    Tap("ReceiveAll");
    Acknowledge("There is not enough room in your inventory.");
    DeleteReadMails();
    EXPECT_THAT(TextsOf("Label_타이틀"), ElementsAre("Too much"));
}

}  // namespace
}  // namespace zq::test
