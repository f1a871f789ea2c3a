/*
 * Takes the scene from the end of its checks to a loaded player. `CheckEmail` looks for a
 * registration mail and then sets `READY_TOUCH`, whose entry calls `BecomeReady`; that starts the
 * load which ends in `ApplyAccount`. The mail's reward may only be added to a loaded account, so
 * `OfferEmailReward` leaves it in `m_afterDataLoad`, and `ApplyAccount` runs it as its last step.
 * `m_hasLoaded` tells whether the load is already over and the reward can be granted at once.
 */
#include "game/frame/main/SceneMain.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "device/storage/Preferences.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/ads/AdsManager.h"
#include "game/ads/promotion/WidgetMoreGameAd.h"
#include "game/frame/G.h"
#include "game/frame/STM.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/net/Net_ST.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/map/LastUnClearedStageFlag.h"
#include "game/screens/map/StageUI.h"

namespace zq {
namespace {

// A registration mail outside the requested list is not found, and so brings no reward in this
// walk.
constexpr int kMailsExamined = 10;
constexpr int kEmailRewardItems = 3;
constexpr int kEmailRewardStars = 500;

/// The id of the mail that confirms a registered address, or an empty text.
std::string FindRegistrationMail(MSG_paser& mails) try {
    // The reply starts with the number of mails. `AtEnd` stops the loop when fewer mails follow
    // than that number promises. A malformed count ends in the handler below and reads as no mail.
    for (int left = ParseInt(mails.NextToken()); left > 0 && !mails.AtEnd(); --left) {
        // Seven fields: id, date, whether it is new, sender, nickname, title and text.
        std::string id = mails.NextToken();
        // Passes over date, new mark, sender and nickname to reach the title. With the id, the
        // title and the text skipped below, that makes 1 + 4 + 1 + 1 = 7 fields, so the next round
        // starts at an id.
        mails.Skip(4);
        if (mails.NextToken() == "mail_regist") return id;
        mails.Skip(1);
    }
    return {};
} catch (const FormatError& error) {
    Log::Error("이메일 등록 보상 파싱 오류{}", error.what());
    return {};
}

/// The registration mail that was paid for, by the account and the mail's id, which no other server's mail shares.
/// It is stored in the frame of the grant, so that a mail that is still there after a kill is known as paid.
constexpr std::string_view kPaidRegistrationMail = "EMAIL_REWARD_PAID";

// Login 17 and mail 305 give "17|305". The same mail id under another login is thus not taken for
// paid.
std::string RegistrationMailKey(std::string_view mailId) {
    return fmt::format("{}|{}", Net_ST::I().LoginId(), mailId);
}

// Changes the player directly, so it must run after `ApplyAccount`, which would replace these
// amounts. The saturating sums stop at the largest value instead of wrapping round. The items are
// saved here in one go, the stars go through `AddStar`.
void GrantEmailReward() {
    PlayerManager& player = *PlayerManager::Instance();
    player.itemCount_hpHalf = SaturatingAdd(player.itemCount_hpHalf, kEmailRewardItems);
    player.itemCount_doubleBall = SaturatingAdd(player.itemCount_doubleBall, kEmailRewardItems);
    player.SaveInvenItem();
    player.AddStar(kEmailRewardStars);
}

}  // namespace

// The state can be reached more than once, as a reconnection may walk the checks again. The set-up
// below is for the first time only; later visits at most load the account.
void SceneMain::BecomeReady() {
    if (std::exchange(m_wasReady, true)) {
        // A check that outlasted the offline rule has switched accounts since.
        if (!PlayerManager::Instance()->isAccountLoaded && !m_load.IsRunning()) Show_Test_OffLine_GET();
        return;
    }
    Start(Get_AdShow_Value());
    Net_ST::I().SAVETEXT("IS_FIRST_PLAY", "false");
    Banner->SetActive(true);
    Banner->Get<WidgetMoreGameAd>()->Init();
    Show_Test_OffLine_GET();
    SetNoAds();
    TellOfLostData();
}

void SceneMain::TellOfLostData() {
    if (!device::Preferences::HasLostData()) return;
    // Forgotten before the box opens, so the next visit does not tell of the same loss again.
    device::Preferences::ForgetLostData();
    STM::I().PopupOk(this, m_PopupParent, "알림", "저장된 데이터 중 일부를 읽을 수 없었습니다.");
}

// The value holds two numbers parted by a colon: "120:3" sets the check point to 120 and the round
// to 3. With "120" alone the second number is missing, and both settings keep their old values.
// The reply must also repeat the requested name first.
Routine SceneMain::Get_AdShow_Value() {
    ScriptNet sender;
    Net_ST::I().Call_PublicValue(sender, "banner_time");
    QueueObj reply = co_await Net_ST::I().Receive_Coroutine(sender);
    if (reply.Failed() || reply.m_msg_receive.NextToken() != "banner_time") co_return;

    const std::string value = reply.m_msg_receive.NextToken();
    const std::vector<std::string> numbers = Split(value, ":");
    const std::optional<int> checkPoint = TryParseInt(numbers.front());
    const std::optional<int> round = numbers.size() > 1 ? TryParseInt(numbers[1]) : std::nullopt;
    if (!checkPoint || !round) co_return Log::Info("Ad : \"{}\" is not two numbers", value);
    GlobalDefines::SetPublic_Ad_CheckPoint(*checkPoint);
    GlobalDefines::SetPublic_Ad_Round(*round);
}

void SceneMain::Show_Test_OffLine_GET() {
    DataManager::Instance()->Table_Load();
    // Lowered before the load starts, because `ApplyAccount` raises it again. Until then a mail
    // reward waits.
    m_hasLoaded = false;
    m_load = Start(Net_ST::I().OFF_Load(PlayerManager::AccountDefaults(),
                                        [this](const PrivateValues& values) { ApplyAccount(values); }));
}

// The account goes in first, since the stage list and the ball notice are refreshed after it. An
// empty `stage_state` skips only the list's `Init`; its state is reset in either case.
void SceneMain::ApplyAccount(const PrivateValues& values) {
    PlayerManager::Instance()->ApplyAccount(values);
    if (!values.At("stage_state").empty()) m_Stage_Scroll->Init();
    m_Stage_Scroll->ResetState();
    m_Stage_Scroll->Get<ScrollView>()->SetEnabled(true);
    BallNoticeUpdate();

    m_hasLoaded = true;
    // The action is taken out before it runs, so a later load cannot grant the same reward again.
    if (const auto action = std::exchange(m_afterDataLoad, {})) action();
}

void SceneMain::BallNoticeUpdate() {
    // Lit as soon as the stars reach the lowest price: at a price of 50, 50 stars are enough.
    BallNotice->SetActive(Net_ST::I().INVEN_GEM >= PlayerManager::Instance()->GetMinimumPrice());
}

void SceneMain::SetNoAds() {
    Start(Net_ST::I().OFF_Load({{"no_ads", "false"}}, [](const PrivateValues& values) {
        // A stored text that is no boolean leaves the player's flag as it was.
        if (const auto noAds = TryParseBool(values.At("no_ads"))) PlayerManager::Instance()->SetNoAds(*noAds);
    }));

    PlayerManager& player = *PlayerManager::Instance();
    // Ads are only switched off here. Without the flag their settings stay untouched.
    if (player.NoAds()) {
        G::Ads().SetBannerAdEnabled(false);
        G::Ads().SetInterstitialAdEnabled(false);
        FbNativeAdCover->SetActive(false);
    }
    player.SetIsNoAds(player.NoAds());
    UpdateNoAdsObjects();
}

void SceneMain::UpdateNoAdsObjects() {
    const bool noAds = PlayerManager::Instance()->NoAds();
    m_NoAdsTitle->SetActive(noAds);
    m_NormalTitle->SetActive(!noAds);
    noAds ? m_Stage_Scroll->stageFlag->ChangeNoAdsVersion() : m_Stage_Scroll->stageFlag->ChangeNormalVersion();
}

// A failed reply counts as no mail, so a network error cannot hold up the start. Every path ends
// in `READY_TOUCH`. That comes last, so the reward is already waiting in `m_afterDataLoad` when
// the first visit to that state starts the load.
Routine SceneMain::CheckEmail() {
    if (G::BuildSettings().PublisherType == PublisherType::Velloran) {
        ScriptNet sender;
        Net_ST::I().Call_MailList(sender, 0, kMailsExamined);
        QueueObj reply = co_await Net_ST::I().Receive_Coroutine(sender);
        const std::string mailId = reply.Failed() ? "" : FindRegistrationMail(reply.m_msg_receive);
        if (mailId.empty()) {
            // Nothing to pay.
        } else if (Net_ST::I().LOADTEXT(kPaidRegistrationMail) == RegistrationMailKey(mailId)) {
            Log::Info("The registration mail {} was paid for before the game stopped: it only goes", mailId);
            ForgetRegistrationMail(mailId);
        } else {
            OfferEmailReward(mailId);
        }
    }
    SetState(UI_STATE::READY_TOUCH);
}

void SceneMain::OfferEmailReward(std::string mailId) {
    Make_Popup(m_popupEmailReward, true);
    HideEmailButton();
    // The load would overwrite an earlier grant. Until the grant, the mail stays as the player's claim.
    std::string key = RegistrationMailKey(mailId);
    // The order matters: grant, note the payment, then delete the mail. If the game stops after
    // the note, the next walk finds the mail with the same key and deletes it without paying
    // again. The notice is renewed at the end because the stars have grown.
    m_afterDataLoad = [this, mailId = std::move(mailId), key = std::move(key)] {
        GrantEmailReward();
        Net_ST::I().SAVETEXT(kPaidRegistrationMail, key);
        ForgetRegistrationMail(mailId);
        BallNoticeUpdate();
    };
    // In a walk after a finished load no further `ApplyAccount` need come, so the reward is
    // granted now.
    if (m_hasLoaded) std::exchange(m_afterDataLoad, {})();
}

void SceneMain::ForgetRegistrationMail(const std::string& mailId) {
    HideEmailButton();
    // `OnStart` reads this value and keeps the email button hidden at later entries.
    Net_ST::I().SAVETEXT("mail_reg", "true");
    Net_ST::I().Call_MailDel(nullptr, mailId);
}

}  // namespace zq
