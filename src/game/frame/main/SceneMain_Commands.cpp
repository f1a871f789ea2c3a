/*
 * Carries out the main scene's commands: shop, ranking, duel, chat, social, reward boxes, rating,
 * sharing, leaving and media links. Many of them first check that the scene is ready, and those
 * that touch the player's account also need it to be loaded. Message boxes are given kMethod and a
 * key from main_answers, so the player's choice comes back later as that key and not as a return
 * value. Duel and chat share a path that asks for a nickname and a flag first and remembers in
 * m_nickChangeCallbackType what to open afterwards. Signing in and paying out a reward box wait
 * for answers, so they run as routines.
 */
#include "game/frame/main/SceneMain.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "device/Phone.h"
#include "device/services/Links.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Scenes.h"
#include "game/ads/AdsManager.h"
#include "game/ads/popups/POPUP_TYPE.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/main/MainAnswers.h"
#include "game/frame/main/RewardBox.h"
#include "game/frame/main/TempStageSelector.h"
#include "game/frame/popups/Popup.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"
#include "game/net/reports/TrackingDataReport.h"
#include "game/platform/Device.h"
#include "game/platform/PlatformManager.h"
#include "game/platform/signin/IAuthBase.h"
#include "game/player/PlayerManager.h"
#include "game/popups/options/ScriptPopupFlag.h"
#include "game/popups/ranking/ScriptPopupRanking.h"
#include "game/popups/rewards/ScriptPopupGacha.h"
#include "game/popups/shop/ScriptPopupShopLite.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"

namespace zq {
namespace {

using namespace main_answers;

// Used both for the amount shown in the box and for the amount added to "gem", so the two agree.
constexpr int kVideoBoxStars = 30;
/// The rating prompt opens on this call, and the count starts over after the next.
constexpr int kRatingTurn = 2;

const char* TitleWords(PublisherType edition) {
    using enum PublisherType;
    const bool hasTitle = edition == Quintal || edition == Tessaline || edition == Velloran || edition == Orbelin;
    return hasTitle ? "잔쿼림" : "";
}

bool IsVelloran() {
    return G::BuildSettings().PublisherType == PublisherType::Velloran;
}

}  // namespace

// Gives an empty ref while the scene is not ready, so callers must test the result before using
// it.
Ref<SceneObject> SceneMain::OpenWhenReady(Ref<SceneObject> popupTemplate, bool isMust) {
    return IsReady() ? Make_Popup(popupTemplate, isMust) : Ref<SceneObject>();
}

// Asks for the loaded account on top of readiness, because until then the player in memory is not
// the real one.
bool SceneMain::MaySpend() const {
    return IsReady() && PlayerManager::Instance()->isAccountLoaded;
}

void SceneMain::ShowOfflineBox() {
    STM::I().PopupOffline(this, m_PopupParent);
}

// Without a loaded account nothing happens; without a connection the player is told so. Make_Popup
// can give back an empty ref, so a tab is opened only on a shop that was really made.
void SceneMain::Show_Shop() {
    if (!MaySpend()) return;
    if (!Net_ST::I().IsConnect()) return ShowOfflineBox();
    if (const auto shop = Make_Popup(m_PopupShop, false)) shop->Get<ScriptPopupShopLite>()->OpenPakageTab();
}

// Unlike Show_Shop, this stays silent when there is no connection.
void SceneMain::Show_BallShop() {
    if (!MaySpend() || !Net_ST::I().IsConnect()) return;
    if (const auto shop = Make_Popup(m_PopupShop, false)) shop->Get<ScriptPopupShopLite>()->OpenBallTab();
}

void SceneMain::Show_Ranking() {
    if (!IsReady() || !Net_ST::I().IsConnect()) return;
    // The nickname prompt takes the place of the ranking. This path leaves
    // m_nickChangeCallbackType as it was.
    if (STD::I().m_myNick.empty()) return CallBack(kAskForNickname);
    if (const Ref<SceneObject> ranking = Make_Popup(m_PopupRanking, false)) {
        ranking->Get<ScriptPopupRanking>()->Init(m_PopupParent, ScriptPopupRanking::kDuelRating);
    }
}

// The account is checked before any prompt. Make_PVP_Popup would refuse without it anyway, but
// only after the player had been asked for a name or a flag.
void SceneMain::Open_PVP_Popup() {
    if (MaySpend()) OpenOnceNamed(AfterFlag::Pvp);
}

void SceneMain::Open_Chat() {
    if (IsReady()) OpenOnceNamed(AfterFlag::Chat);
}

// The purpose is written first, because the prompts return before the wanted popup opens and the
// flag prompt's callback reads it to know what comes next. A player with a nickname but the flag
// "none" goes to AskForFlag; one with both goes straight to the popup.
void SceneMain::OpenOnceNamed(AfterFlag purpose) {
    m_nickChangeCallbackType = purpose;
    if (STD::I().m_myNick.empty()) return CallBack(kAskForNickname);
    if (Net_ST::I().m_FLAG == "none") return AskForFlag();
    purpose == AfterFlag::Pvp ? tempstageSelector->Make_PVP_Popup() : MakeChatPopup();
}

// The purpose is read when the flag is chosen, not when the chooser opens. Chat must be forced in
// beside the open chooser, while the duel popup needs no such argument, since the selector places
// its popups regardless.
void SceneMain::AskForFlag() {
    tempstageSelector->FlagSelectPopup()->Get<ScriptPopupFlag>()->Init([scene = Ref<SceneMain>(this)] {
        // The chooser is still open.
        scene->m_nickChangeCallbackType == AfterFlag::Pvp ? scene->tempstageSelector->Make_PVP_Popup()
                                                          : scene->OpenChat(true);
    });
}

void SceneMain::OpenChat(bool isMust) {
    if (!IsReady()) return;
    if (!Net_ST::I().IsConnect()) return ShowOfflineBox();
    Make_Popup(m_popupChat, isMust);
}

void SceneMain::Show_Social() {
    Log::Info("소셜 팝업창 호출");
    Start(SignInAndShowSocial());
}

// An account that is already signed in skips the platform's sign-in. The lambda may hold `result`
// by reference because ProcessStartAuth calls it before ending, and this routine awaits that end.
Routine SceneMain::SignInAndShowSocial() {
    const Ref<SceneObject> curtain = STM::I().PopupLoading(Object());
    const ServiceType service = G::Platform().GameType();
    AuthResult result{G::Platform().IsAuth(service)};
    if (!result.IsSuccess) {
        co_await ProcessStartAuth(service, [&result](const AuthResult& answer) { result = answer; });
        Log::Info("{} 로그인:{}", service == ServiceType::Google ? "Google" : "GameCenter", result.IsSuccess);
    }
    curtain->Destroy();

    if (result.IsSuccess) {
        Make_Popup(m_PopupSocial, false);
    } else {
        STM::I().PopupOk(this, m_PopupParent, "연결 실패",
                         result.IsGameCenterFail ? "Game Center 로그인을 해주세요." : "소셜 연동에 실패했습니다.");
    }
}

void SceneMain::Show_Gacha_Per() {
    if (!RewardBox::IsReady(m_RewardBox_Per)) return;
    if (const auto gacha = OpenWhenReady(m_PopupGacha)) {
        gacha->Get<ScriptPopupGacha>()->Init("행운 상자", "normal");
    }
}

// In the editor no video is played and the box is paid out at once. Elsewhere a curtain stays up
// until the ad reports its end.
void SceneMain::Show_Gacha_Time() {
    if (!IsReady() || !RewardBox::IsReady(m_RewardBox_Time)) return;
    if (device::Phone::Current().isEditor) {
        Start(Dec_Heart2());
        return;
    }
    Log::Info("OnRewardVideoAdButtonClicked");
    const Ref<SceneObject> curtain = STM::I().PopupLoading(Object());
    const auto onEnded = [scene = Ref<SceneMain>(this), curtain](const RewardAdResult& video) {
        // The scene may be gone by the time the ad ends, so the ref is tested before anything is
        // touched.
        if (!scene) return;
        curtain->Destroy();
        scene->EndBoxVideo(video.IsSuccess);
    };
    Start(G::Ads().RewardAd()->ProcessShow(onEnded, "동영상 광고 - 무료상자 Time"));
}

// The payout starts along with the box and does not wait for it to be closed. A rewarded video
// shows "30 ", a failed one "실패".
void SceneMain::EndBoxVideo(bool isRewarded) {
    STM::I().PopupOk(this, m_PopupParent, "광고 보상", isRewarded ? std::to_string(kVideoBoxStars) + " " : "실패",
                     kMethod, kVideoBoxClosed, "Reward", isRewarded);
    if (isRewarded) Start(Dec_Heart2());
}

// Takes one "heart2" first and goes on to the stars only once the server has accepted that, so a
// failed request gives no reward.
Routine SceneMain::Dec_Heart2() {
    Net_ST& net = Net_ST::I();
    net.Clear_Coroutine(this);
    ScriptNet sender;
    net.Call_PrivateValAdd(sender, "heart2", -1);
    QueueObj reply = co_await net.Receive_Coroutine(sender);
    if (reply.Failed()) {
        reply.LogFailure("Dec_Heart2");
        co_return STM::I().Default_Event(this, m_PopupParent, reply.m_netType, reply.m_msg_receive);
    }
    // A balance that went up after the reward would erase it.
    co_await net.OFF_Load();
    // Both requests carry the scene as their sender and are not awaited, so this routine never
    // sees their replies.
    net.Call_PrivateValAdd(this, "gem", kVideoBoxStars);
    net.Call_InvenMoney(this);
}

void SceneMain::Show_Tutorial() {
    if (MaySpend()) CallBack(kTutorialEnded);
}

// Starting from "0", the first call saves 1, the second saves 2 and opens the prompt, and the
// third saves 0, which begins the round again. Text that is not a number is replaced by "end",
// which does not parse either, so no prompt opens while it is stored. Turns without a prompt raise
// kRatingClosed themselves, as if one had been closed.
void SceneMain::Show_FiveStar() {
    constexpr const char* kKey = "FIVE_STAR_VIEW";
    const std::optional<int> calls = TryParseInt(Net_ST::I().LOADTEXT(kKey, "0"));
    Net_ST::I().SAVETEXT(kKey, !calls ? "end" : std::to_string(*calls >= kRatingTurn ? 0 : *calls + 1));
    if (calls != kRatingTurn - 1) return CallBack(kRatingClosed);
    Show_Rating();
}

void SceneMain::Show_Rating() {
    if (const auto prompt = Make_Popup(m_PopupFiveStar, false)) {
        prompt->Get<Popup>()->Init_Callback(this, kMethod, kRatingClosed);
    }
}

void SceneMain::Show_Message() {
    TrackingDataReport::Report().LogAdd("메인화면_공유하기_클릭_수", 1);
    STM& texts = STM::I();
    Device::ShareText(texts.Trans("벽돌깨기") + " " + texts.Trans(TitleWords(G::BuildSettings().PublisherType)),
                      texts.Trans("지금 같이 즐겨보세요~ 아래 버튼 터치~") + G::BuildSettings().ShareLink);
}

// While a popup is open, the exit question is not stacked on top of it.
void SceneMain::Show_Back() {
    if (IsPopupOpen()) return;
    STM::I().PopupExit(this, m_PopupParent, "게임 종료", "게임을 종료 하시겠습니까?", kMethod, kQuit, kMethod, kStay,
                       POPUP_TYPE::EXIT);
}

// Nothing is deleted here; the box only asks, and kLeaveAccount is its answer for a yes.
void SceneMain::Show_LeaveAccount() {
    STM::I().PopupYesNoDanger(this, m_PopupParent, "안내",
                              "계정 탈퇴를 진행하시겠습니까?\n탈퇴를 결정하신 이후 철회는 불가능합니다.", kMethod,
                              kLeaveAccount);
}

void SceneMain::Show_SandMail() {
    STM::I().PopupText(this, m_PopupParent, kMethod, kSendFeedback, "신고및 건의",
                       STM::I().Trans("이런점이 불만 입니다."), "신고및 건의사항을 적어주세요", true);
}

// One edition takes its links from the scene's own members, the others from the build settings.
void SceneMain::Click_Facebook() {
    device::Links::Open(IsVelloran() ? m_publisherPage : G::BuildSettings().LinkUrl_Media_FACEBOOK);
}

void SceneMain::Click_Youtube() {
    device::Links::Open(IsVelloran() ? m_publisherChannel : G::BuildSettings().LinkUrl_Media_YOUTUBE);
}

void SceneMain::Click_Media() {
    using enum TYPE_MEDIA;
    // While nothing has been picked, a call only chooses at random which button to show and opens
    // no link. Later calls open the link of the button on show.
    if (m_MEDIA == NONE) {
        m_MEDIA = Dice::Range(0, 2) == 0 ? FACEBOOK : YOUTUBE;
    } else {
        const BuildSettings& links = G::BuildSettings();
        device::Links::Open(m_MEDIA == YOUTUBE ? links.LinkUrl_Media_YOUTUBE : links.LinkUrl_Media_FACEBOOK);
        m_MEDIA = FACEBOOK;
    }
    // Both paths above leave one of the two values set, so exactly one button is visible.
    m_Media_FB->SetActive(m_MEDIA == FACEBOOK);
    m_Media_YT->SetActive(m_MEDIA == YOUTUBE);
}

void SceneMain::Show_Test() {
    LoadScene("MainTestScene");
}

void SceneMain::Show_BigBanner_reset() {
    Net_ST::I().SAVETEXT("BIG_BANNER_OFFTIME", "");
}

}  // namespace zq
