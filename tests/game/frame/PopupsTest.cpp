/*
 * Opens popups on an empty screen, leaves them in different ways and checks what they answer. The
 * fixture boots the screen for each test; popups are placed in `holder`, and `opener` gathers
 * their answers until `TakeAnswers` empties it. A popup takes no input before its opening fade is
 * over and is gone only after its closing fade, so the tests wait between steps. `ListPopup` adds
 * a popup that can wait for the server and show a list.
 */
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "frame/FrameTest.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/frame/popups/NetPopup.h"
#include "game/frame/popups/Placement.h"
#include "game/frame/popups/RowList.h"

namespace zq::test {

/// The least that a popup with requests and a list is.
class ListPopup : public NetPopup {
public:
    static void Describe(Schema<ListPopup>& schema) {
        schema.Inherit<Popup>();
        schema.Field(ZQ_MEMBER(rows));
    }

    // Puts the popup in a state of waiting for a reply, in which `Close` has no effect until the
    // reply comes.
    void Request() { SetState(UI_STATE::CALL_REWARD); }

    RowList<std::string> rows;
};

ZQ_BEHAVIOUR(ListPopup);

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

// Longer than the fades in `OpenList`, 0.2 to open and 0.1 to close, so one wait sees either
// through.
constexpr double kFade = 0.4;
const Vec2 kBesideTheDialog{20, 20};

class Popups : public FrameTest {
protected:
    Popups() { BootEmpty(); }

    // The outer TweenAlpha starts disabled and belongs to group 1, the closing fade, whose end
    // calls `Popup.Closed`. The one on Shadow is the opening fade. Row is the pattern that `rows`
    // copies.
    Ref<ListPopup> OpenList() const {
        return Build(R"(
            Panel: { depth: 50 }
            TweenPlayer: { group: 1, finished: Popup.Closed }
            TweenAlpha: { from: 1, to: 0, duration: 0.1, group: 1, enabled: false }
            ListPopup: { m_sprite_shadow: Shadow, rows: Row }
            children:
              - { name: Shadow, Widget: {}, TweenAlpha: { from: 0, to: 1, duration: 0.2 } }
              - { name: Rows, Table: {}, children: [{ name: Row, Widget: { size: 50 }, children: [{ name: Button }] }] })")
            ->Get<ListPopup>();
    }

    // Hands a reply straight to the default handler, without a connection. Bars part the fields,
    // as in a date and a reason.
    void ServerSays(int code, std::string_view fields = {}) const {
        MSG_paser reply(fields);
        STM::I().Default_Event(opener, holder, static_cast<MSG_TYPE>(code), reply);
    }

    void Leave(std::string_view way) {
        if (way == "back") return game->Back();
        way == "shadow" ? game->Tap(kBesideTheDialog) : game->Tap(way);
    }
};

// Each dialog is opened anew for every way out. The early click on Ok must give nothing, and the
// second one, made once the dialog has begun to close, must not add another answer to the listed
// ones.
TEST_F(Popups, EveryDialogAnswersOnceAndClosesByEachWayOut) {
    struct Dialog {
        std::function<void()> open;
        std::vector<std::pair<std::string, Texts>> ways;
    };
    // With a single callback even Close and back answer y; with two, only Ok does.
    const decltype(Dialog::ways) oneWay = {{"Ok", {"y"}}, {"Close", {"y"}}, {"shadow", {"y"}}, {"back", {"y"}}};
    const decltype(Dialog::ways) twoWays = {
        {"Ok", {"y"}}, {"Cancel", {"n"}}, {"Close", {"n"}}, {"shadow", {"n"}}, {"back", {"n"}}};
    STM& stm = STM::I();
    // The later entries leave out the second callback, the sender or both, and then closing gives
    // no answer. The text dialog answers with key, bar and text, so y and the preset a give y|a.
    const Dialog dialogs[] = {
        {[&] { stm.PopupOk(opener, holder, "알림", "오프라인", "CallBack", "y"); }, oneWay},
        {[&] { stm.PopupOk(opener, holder, "알림", "오프라인", [&] { opener->CallBack("y"); }); }, oneWay},
        {[&] { stm.PopupCatraOk(opener, holder, "알림", "오프라인", 0, "CallBack", "y"); }, oneWay},
        {[&] { stm.PopupYesNo(opener, holder, "알림", "종료", "CallBack", "y", "CallBack", "n"); }, twoWays},
        {[&] { stm.PopupGotoShop(opener, holder, "코인 부족", "상점", "CallBack", "y", "CallBack", "n"); }, twoWays},
        {[&] { stm.PopupPatch(opener, holder, "알림", "업데이트", "CallBack", "y", "CallBack", "n"); }, twoWays},
        {[&] { stm.PopupYesNo(opener, holder, "알림", "종료", "CallBack", "y"); }, {{"Cancel", {}}, {"back", {}}}},
        {[&] { stm.PopupOk(nullptr, holder, "알림", "오프라인", "CallBack", "y"); }, {{"Ok", {}}}},
        {[&] { stm.PopupStatusInfo(holder, "안내"); }, {{"Ok", {}}, {"back", {}}}},
        {[&] { stm.PopupText(opener, holder, "CallBack", "y", "닉네임", "a", "안내"); },
         {{"Ok", {"y|a"}}, {"back", {}}}},
    };
    for (const Dialog& dialog : dialogs) {
        for (const auto& [way, answers] : dialog.ways) {
            SCOPED_TRACE(testing::Message() << "dialog " << &dialog - dialogs << " by " << way);
            dialog.open();
            const Ref<Control> ok = PartOf<Control>(holder, "Ok");
            ok->Click();
            game->Wait(kFade);
            ExpectEveryLabelFits();
            EXPECT_THAT(TakeAnswers(), IsEmpty()) << "answered while it was opening";

            Leave(way);
            ok->Click();
            EXPECT_THAT(TakeAnswers(), ElementsAreArray(answers));
            game->Wait(kFade);
            // A leftover dialog could be found by the next lookup of Ok, so the test stops here.
            ASSERT_EQ(holder->ChildCount(), 0);
        }
    }
}

TEST_F(Popups, TheTypePicksTheIconAndARewardStandsBesideAStar) {
    const std::tuple<const char*, bool, Texts> cases[] = {
        {"", false, {"CheckIcon", "Text"}},
        {"Reward", false, {"GiftIcon", "Text"}},
        {"AdReward", true, {"VideoIcon", "StarIcon", "TextWithStar"}},
        {"Offline", false, {"OfflineIcon", "Text"}},
    };
    for (const auto& [type, isReward, expected] : cases) {
        const Ref<SceneObject> box = STM::I().PopupOk(opener, holder, "보상", "30", "", "", type, isReward);
        Texts shown;
        // The text labels come last in this list, so `shown.back()` is the label in use.
        for (const char* part :
             {"CheckIcon", "GiftIcon", "VideoIcon", "OfflineIcon", "StarIcon", "TextWithStar", "Text"}) {
            if (PartOf(box, part)->IsActiveInScene()) shown.push_back(part);
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(PartOf<Label>(box, shown.back())->Text(), "30");
    }
}

// The answer is the key, a bar and the typed text. `Payload` takes all that follows the first bar,
// so a bar typed by the player is kept, while `Piece` splits there: piece 1 is b.
TEST_F(Popups, TypedTextArrivesWhole) {
    STM::I().PopupText(opener, holder, "CallBack", "ok_닉네임변경", "닉네임", "", "안내");
    AwaitPopup("ScriptPopupText");
    Tap("Input");
    game->Type("a|b");
    Tap("Ok");

    const AnswerKey key = AnswerKey::Receive(TakeAnswers().at(0));
    EXPECT_TRUE(key == "ok_닉네임변경");
    EXPECT_EQ(key.Payload(), "a|b");
    EXPECT_EQ(key.Piece(1), "b");
    EXPECT_EQ(key.Piece(2), "");
}

TEST_F(Popups, TheBackKeyGoesToTheNewestReadyPopupOnly) {
    STM::I().PopupOk(opener, holder, "", "", "CallBack", "older");
    STM::I().PopupOk(opener, holder, "", "", "CallBack", "newer");
    // Both popups are still opening, so this key press reaches neither.
    game->Back();
    game->Wait(kFade);
    EXPECT_THAT(TakeAnswers(), IsEmpty());

    game->Back();
    game->Wait(kFade);
    EXPECT_THAT(TakeAnswers(), ElementsAre("newer"));
}

// The button has no panel, so the holder's counts: from its depth of 40 the popup goes to 50. The
// box repeats the button's position with z at -1, while the loading popup stays at zero.
TEST_F(Popups, APopupLiesAboveTheNearestPanel) {
    const Ref<SceneObject> button = SceneObject::Create("WithoutPanel", holder);
    button->SetLocalPosition({0, 12, 0});
    const Ref<SceneObject> box = STM::I().PopupOk(opener, button, "", "");
    EXPECT_EQ(box->Get<Panel>()->Depth(), 50);
    EXPECT_EQ(box->LocalPosition(), Vec3(0, 12, -1));
    EXPECT_EQ(STM::I().PopupLoading(button)->LocalPosition(), Vec3(0));
}

TEST_F(Popups, ServerErrorsShowTheirTexts) {
    // An end of the block that parses as a date is cut to the day and put in brackets; "for ever"
    // does not parse and is shown as it came.
    const std::tuple<int, const char*, const char*> cases[] = {
        {1018, "", "The password is wrong."},
        {1021, "", "The server is full, so no new account can be made on it."},
        {1005, "2025-03-01-10-30|spam", "Blocked until [2025-03-01]\nReason : spam"},
        {1005, "for ever|spam", "Blocked until for ever\nReason : spam"},
        {1100, "until noon", "The server is under maintenance.\nuntil noon"},
    };
    for (const auto& [code, fields, text] : cases) {
        ServerSays(code, fields);
        AwaitPopup("ScriptPopupOk");
        EXPECT_EQ(TextOf("Text"), text);
        game->Back();
        AwaitNoPopup("ScriptPopupOk");
    }
    for (const int code : {-1, 5, 1007, 1022, 1101}) ServerSays(code);
    EXPECT_EQ(holder->ChildCount(), 0);
    EXPECT_EQ(ActiveSceneName(), "");

    ServerSays(1004);
    AwaitPopup("ScriptPopupOk");
    game->Back();
    EXPECT_EQ(ActiveSceneName(), "CiScene");
}

TEST_F(Popups, AReplyEndsARequestButNeverRevivesAClosingPopup) {
    const Ref<ListPopup> popup = OpenList();
    popup->Init_Callback(opener, "CallBack", "done");
    game->Wait(kFade);
    popup->Request();
    // Ignored, since the request is still out; the failed reply then makes the popup ready again
    // and opens an error box.
    popup->Close();
    NetSender(popup).Tell(MSG_TYPE::SERVER_MSG_FAIL);
    EXPECT_TRUE(popup->IsReady());
    EXPECT_THAT(Look().popups, ElementsAre("ListPopup", "ScriptPopupOk"));

    popup->Close();
    // A reply that comes after closing has begun must not make the popup ready again, or it could
    // be closed and answer twice.
    NetSender(popup).Tell(MSG_TYPE::SOCKET_TIMEOUT);
    EXPECT_FALSE(popup->IsReady());
    popup->Close();
    EXPECT_THAT(TakeAnswers(), IsEmpty());

    // This popup answers at the end of its fade, once for all the calls to `Close`, and the error
    // box has gone with it.
    game->Wait(kFade);
    EXPECT_THAT(TakeAnswers(), ElementsAre("done"));
    EXPECT_THAT(Look().popups, IsEmpty());
}

TEST_F(Popups, AClosingPopupTakesWhatIsOpenInsideItAndAnswersNobodyWithoutSenderAndMethod) {
    const std::pair<Ref<Behaviour>, std::string> askers[] = {{opener, ""}, {{}, "CallBack"}};
    for (const auto& [sender, method] : askers) {
        SCOPED_TRACE(method);
        const Ref<ListPopup> popup = OpenList();
        popup->Init_Callback(sender, method, "done");
        game->Wait(kFade);
        // Opened inside the popup, so it is destroyed along with it and its own answer is not
        // sent.
        const Ref<SceneObject> box = STM::I().PopupOk(opener, popup->Object(), "", "", "CallBack", "box");
        popup->Close();
        popup->Close();
        game->Wait(kFade);
        EXPECT_FALSE(box);
        EXPECT_EQ(holder->ChildCount(), 0);
        EXPECT_THAT(TakeAnswers(), IsEmpty());
    }
}

TEST_F(Popups, AHolderTakesASecondPopupOnlyWhenItMust) {
    const Ref<SceneObject> curtain = LoadTemplate("Prefabs/Ui_Popup/PopupLoading");
    EXPECT_TRUE(PlaceInHolder(curtain, holder, false));
    EXPECT_FALSE(PlaceInHolder(curtain, holder, false));
    EXPECT_TRUE(PlaceInHolder(curtain, holder, true));
    EXPECT_EQ(holder->ChildCount(), 2);
}

TEST_F(Popups, AListIsRebuiltFromItsHiddenRow) {
    RowList<std::string>& rows = OpenList()->rows;
    const Ref<SceneObject> old = rows.Add("old");
    rows.Clear();
    const Ref<SceneObject> first = rows.Add("first");
    const Ref<SceneObject> second = rows.Add("second");
    game->Step();

    EXPECT_FALSE(old);
    // The row written in the content is only a pattern and stays hidden. Numbering starts again
    // after `Clear`, so the second new row is Item_1.
    EXPECT_FALSE(PartOf(holder, "Row")->IsActive());
    EXPECT_EQ(second->Name(), "Item_1");
    EXPECT_EQ(first->LocalPosition().y - second->LocalPosition().y, 50);
    // A part inside a row, such as its button, leads to the row's record; an object outside gives
    // null.
    EXPECT_EQ(*rows.RecordOf(PartOf(second, "Button")), "second");
    EXPECT_EQ(rows.RecordOf(holder), nullptr);
}

}  // namespace
}  // namespace zq::test
