/*
 * Runs the life of the main scene: what happens on entry, in each frame and on leaving. `OnStart`
 * prepares the network, the ads and the displays, while `OnFrame` drives the start-up checks
 * through `StepCheck` and then listens for Back. An open popup under `m_PopupParent` halts that
 * walk, so the checks need no waiting code of their own. The labels, badges and boxes are not
 * updated by events but read again from `Net_ST` and `STD` by `RefreshDisplay`.
 */
#include "game/frame/main/SceneMain.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomBannerAd.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/main/RewardBox.h"
#include "game/frame/main/TempStageSelector.h"
#include "game/frame/popups/Placement.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"
#include "game/net/reports/TrackingDataReport.h"
#include "game/player/HackBlocker.h"
#include "game/pvp/PVP_EventManager.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"
#include "game/screens/anim/AF_STM.h"
#include "game/screens/map/StageUI.h"

namespace zq {
namespace {

// Compared with `>`, so 10 stars show no notice yet and 11 do.
constexpr int kStarsForLeagueNotice = 10;

// The badge's first child must carry the `Label`. Zero or less hides the whole badge.
void ShowCount(SceneObject& badge, int count) {
    badge.SetActive(count > 0);
    badge.Child(0)->Get<Label>()->SetText(std::to_string(count));
}

// The manager stays in the `PVP_SystemSupport` singleton, so a later entry to the scene returns
// early and neither `Init` nor `DataInit` runs twice. It is stored before both calls, so code that
// reaches for it through the singleton meanwhile finds it.
void StartPvpEndpoint() {
    PVP_SystemSupport& pvp = *PVP_SystemSupport::Instance();
    if (pvp.eventManager) return;
    pvp.eventManager = std::make_shared<PVP_EventManager>();
    pvp.eventManager->Init();
    pvp.DataInit();
}

}  // namespace

ZQ_BEHAVIOUR(SceneMain);

void SceneMain::Describe(Schema<SceneMain>& schema) {
    schema.Field(ZQ_MEMBER(m_PopupParent));
    schema.Field(ZQ_MEMBER(m_PopupAttendance));
    schema.Field(ZQ_MEMBER(m_PopupBigBanner));
    schema.Field(ZQ_MEMBER(m_PopupPolicy));
    schema.Field(ZQ_MEMBER(m_popupEmailReward));
    schema.Field(ZQ_MEMBER(m_PopupMail));
    schema.Field(ZQ_MEMBER(m_PopupInven));
    schema.Field(ZQ_MEMBER(m_PopupCoupon));
    schema.Field(ZQ_MEMBER(m_PopupOption));
    schema.Field(ZQ_MEMBER(m_PopupShop));
    schema.Field(ZQ_MEMBER(m_PopupRanking));
    schema.Field(ZQ_MEMBER(m_PopupGacha));
    schema.Field(ZQ_MEMBER(m_PopupSocial));
    schema.Field(ZQ_MEMBER(m_PopupFiveStar));
    schema.Field(ZQ_MEMBER(m_PopupLeaveAccount));
    schema.Field(ZQ_MEMBER(m_popupChat));
    schema.Field(ZQ_MEMBER(m_popupEmail));
    schema.Field(ZQ_MEMBER(m_PopupCatra));
    schema.Field(ZQ_MEMBER(m_PopupQuest));

    schema.Field(ZQ_MEMBER(m_Stage_Scroll));
    schema.Field(ZQ_MEMBER(tempstageSelector));
    schema.Field(ZQ_MEMBER(m_stage_now));
    schema.Field(ZQ_MEMBER(m_nickname));
    schema.Field(ZQ_MEMBER(m_emailButton));
    schema.Field(ZQ_MEMBER(m_top_message));
    schema.Field(ZQ_MEMBER(m_AdCounter));
    schema.Field(ZQ_MEMBER(m_mailCounter));
    schema.Field(ZQ_MEMBER(m_offlineMark));
    schema.Field(ZQ_MEMBER(NewLeagueNotice));
    schema.Field(ZQ_MEMBER(BallNotice));
    schema.Field(ZQ_MEMBER(m_NoAdsTitle));
    schema.Field(ZQ_MEMBER(m_NormalTitle));
    schema.Field(ZQ_MEMBER(Banner));
    schema.Field(ZQ_MEMBER(FbNativeAdCover));
    schema.Field(ZQ_MEMBER(m_Media_FB));
    schema.Field(ZQ_MEMBER(m_Media_YT));
    schema.Field(ZQ_MEMBER(m_RewardBox_Time));
    schema.Field(ZQ_MEMBER(m_RewardBox_Per));
    schema.Field(ZQ_MEMBER(m_publisherPage));
    schema.Field(ZQ_MEMBER(m_publisherChannel));

    // Popups answer through this one handler, which tells the answers apart by its text. The
    // handlers below take no argument.
    schema.Handler(ZQ_MEMBER(CallBack));
    schema.Handler(ZQ_MEMBER(Show_Mail));
    schema.Handler(ZQ_MEMBER(Show_Inven));
    schema.Handler(ZQ_MEMBER(Show_Coupon));
    schema.Handler(ZQ_MEMBER(Show_Option));
    schema.Handler(ZQ_MEMBER(Open_Email));
    schema.Handler(ZQ_MEMBER(Show_Character));
    schema.Handler(ZQ_MEMBER(Show_Quset));
    schema.Handler(ZQ_MEMBER(Show_Shop));
    schema.Handler(ZQ_MEMBER(Show_BallShop));
    schema.Handler(ZQ_MEMBER(Show_Ranking));
    schema.Handler(ZQ_MEMBER(Open_PVP_Popup));
    schema.Handler(ZQ_MEMBER(Open_Chat));
    schema.Handler(ZQ_MEMBER(MakeChatPopup));
    schema.Handler(ZQ_MEMBER(Show_Gacha_Per));
    schema.Handler(ZQ_MEMBER(Show_Gacha_Time));
    schema.Handler(ZQ_MEMBER(Show_Tutorial));
    schema.Handler(ZQ_MEMBER(Show_Social));
    schema.Handler(ZQ_MEMBER(Show_FiveStar));
    schema.Handler(ZQ_MEMBER(Show_Rating));
    schema.Handler(ZQ_MEMBER(Show_Message));
    schema.Handler(ZQ_MEMBER(Show_Back));
    schema.Handler(ZQ_MEMBER(Show_LeaveAccount));
    schema.Handler(ZQ_MEMBER(Show_SandMail));
    schema.Handler(ZQ_MEMBER(Click_Facebook));
    schema.Handler(ZQ_MEMBER(Click_Youtube));
    schema.Handler(ZQ_MEMBER(Click_Media));
    schema.Handler(ZQ_MEMBER(Show_Test));
    schema.Handler(ZQ_MEMBER(Show_BigBanner_reset));
}

void SceneMain::OnStart() {
    Net_ST& net = Net_ST::I();
    const bool isVelloran = G::BuildSettings().PublisherType == PublisherType::Velloran;
    // This edition does not wait for the title screen. The `|=` keeps a true value that was set
    // before.
    passedTitle |= isVelloran;
    m_emailButton->SetActive(isVelloran && net.LOADTEXT("mail_reg", "false") != "true");

    Get<HackBlocker>()->CheckBallFileHash();
    // The flag is static, so an app open is counted once per process and not at each return to
    // this scene.
    if (std::exchange(isFirstJoin, false)) TrackingDataReport::AppOpenCount.Increment();
    UpdateNoAdsObjects();
    net.Connect(true, this);
    net.Regist_AlertForm(this);

    // A terms popup that was showing when the scene was left is gone now. Were the state still
    // `SHOWING`, `Show_Policy` would wait for its answer forever.
    STD::I().m_isView_MainPolicy = VIEW_STATE::NONE;
    ShowLastTurn();
    RefreshDisplay();
    STM::I().PopupEyecatch(m_PopupParent, false);
    G::Ads().BannerAd()->Activate();
    StartPvpEndpoint();
    // The answer comes to `Event` as a `PUBLIC_VALUE`, which stores the price.
    net.Call_PublicValue(this, "shop_ballprice");
}

void SceneMain::OnDestroy() {
    AF_STM::I().Resource_Clear();
}

// A reconnection is looked for before the popup test, so it is noticed under an open popup too.
// Everything after that test stands still until the popup has closed: the checks, the Back key and
// the counters.
void SceneMain::OnFrame() {
    if (!passedTitle) return;
    RefreshOnReconnection();
    if (IsPopupOpen()) return;

    Check_Online();
    StepOwedLogin();
    StepCheck();
    // Tested after `StepCheck`, which may have changed the state in this frame. Before
    // `READY_TOUCH` Back is not even read.
    if (IsReady() && STM::I().Is_PRESS_BACK(this)) Show_Back();
    RefreshDisplay();
}

// Acts only in the frame in which the connection comes up: was false, is true, and the scene is
// ready. The new value is stored before `IsReady` is asked, so a connection that comes up during
// the checks is used up without action here.
void SceneMain::RefreshOnReconnection() {
    const bool wasConnected = std::exchange(m_lastConnectState, Net_ST::I().IsConnect());
    if (!m_lastConnectState || wasConnected || !IsReady()) return;
    // The debt is cleared before the walk restarts from the social sign-in, so one reconnection
    // pays it once. Without a debt only the inventory's money is asked for again.
    if (std::exchange(m_isSignInOwed, false)) {
        SetState(UI_STATE::CHECK_LOGIN_SOCIAL);
    } else {
        Net_ST::I().Call_InvenMoney(nullptr);
    }
}

// The tag is the label's parent. A turn of "12" shows it, while "0" or a text that is no number
// hides it.
void SceneMain::ShowLastTurn() {
    const std::string& turn = STD::I().PLAYING_STAGE();
    m_stage_now->SetText(turn);
    m_stage_now->Object().Parent()->SetActive(TryParseInt(turn).value_or(0) > 0);
}

void SceneMain::RefreshDisplay() {
    const Net_ST& net = Net_ST::I();
    // Offline the videos count as none, whatever number `INVEN_HEART2` still holds. This hides the
    // badge and closes the timed box.
    const int videosLeft = net.IsConnect() ? net.INVEN_HEART2 : 0;
    m_nickname->SetText(WithoutDisguising(STD::I().m_myNick));
    ShowCount(*m_AdCounter, videosLeft);
    // An empty box would play its video and announce stars that the server then refuses.
    RewardBox::SetReady(m_RewardBox_Time, videosLeft > 0);
    // A text that is no number counts as no mail and hides the badge.
    ShowCount(*m_mailCounter, TryParseInt(STD::I().m_myNewMail).value_or(0));
    NewLeagueNotice->SetActive(net.INVEN_GEM > kStarsForLeagueNotice);
    m_offlineMark->SetActive(!net.IsConnect());
}

// Gives an empty `Ref` for a missing template, and when the popup is not placed. Callers that pass
// false for `isMust` must therefore expect no popup, unless they know that none is open. In test
// builds such a call first names the popups that are open, each with its sibling index.
Ref<SceneObject> SceneMain::Make_Popup(Ref<SceneObject> popupTemplate, bool isMust) {
    if (!isMust && BuildSettings::IsTestBuild()) {
        for (const Ref<SceneObject>& open : m_PopupParent->Children()) {
            STM::I().ShowToast(std::to_string(open->SiblingIndex()) + " : " + open->Name());
        }
    }
    return popupTemplate ? PlaceInHolder(popupTemplate, m_PopupParent, isMust) : Ref<SceneObject>();
}

}  // namespace zq
