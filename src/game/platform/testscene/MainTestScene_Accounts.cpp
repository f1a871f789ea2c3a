/*
 * Runs the account buttons of the test screen: sign-in, profiles, invitations, achievements and
 * leaderboards. Each handler logs its name first. Where the answer comes later, it starts a
 * routine that creates an empty shared record, lets the platform's routine fill it, and reads it
 * after the wait to show the outcome. The set and complete buttons first turn the typed index into
 * a key through CheckAchivementInput, and stop if there is none.
 */
#include "game/platform/testscene/MainTestScene.h"

#include <array>

#include "base/Numbers.h"
#include "device/services/Dialogs.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "game/frame/G.h"
#include "game/frame/storage/ResourceManager.h"
#include "game/net/records/WebRequests.h"
#include "game/platform/PlatformManager.h"
#include "game/platform/games/GameSupportBase.h"
#include "game/platform/signin/FacebookService.h"
#include "game/platform/testscene/SocialInfoPanel.h"

namespace zq {
namespace {

constexpr const char* kLeaderboard = "LeaderboardId";
// The position is the number that the tester types: 0 picks the first key and 3 the last.
// Reordering the keys changes what each number means.
constexpr std::array kAchievements{"achievementtest_hide_step10000", "achievementtest_show_step10000",
                                   "achievementtest_hide", "achievementtest_show"};

std::string NameOf(ServiceType type) {
    // Indexed by the number of the enumerator, so the names must follow the order of ServiceType:
    // number 2 gives "구글". A number past the last name makes at throw.
    return std::array{"", "페이스북", "구글", "게임센터"}.at(static_cast<std::size_t>(type));
}

/// Says so, unless the player is signed in.
bool NeedSignIn(ServiceType type, const std::string& purpose) {
    // Only tells the player to sign in and starts nothing, so the button has to be pressed again
    // after the sign-in.
    if (!G::Platform().IsAuth(type)) G::ShowNativeDialog(NameOf(type) + " " + purpose, NameOf(type) + " 로그인 필요");
    return G::Platform().IsAuth(type);
}

// The parameters are values, because ToggleSignIn passes a temporary text that is gone by the time
// the routine resumes.
Routine ProcessStartAuth(ServiceType serviceType, Ref<Label> caption, std::string captionOnSuccess) {
    // Starts out as a failure, so a service that gives up without touching the record is shown as
    // failed.
    const auto result = std::make_shared<AuthResult>();
    co_await G::Platform().ProcessAuth(serviceType, result);
    // A failed attempt leaves the caption alone, and the button goes on offering the sign-in.
    if (result->IsSuccess) caption->SetText(captionOnSuccess);
    G::ShowNativeDialog(NameOf(serviceType) + " 로그인", result->IsSuccess ? "성공" : "실패");
}

Routine ProcessInvite() {
    const auto result = std::make_shared<FacebookService::InviteResult>();
    co_await G::Platform().Facebook().ProcessInvite(result, "페이스북 초대를 하세요.", "테스트", {});
    // Ids is filled only from a reply that lists recipients, so a reply without them is shown as
    // 0.
    G::ShowNativeDialog("페이스북 초대수", std::to_string(result->Ids.size()) + "명");
}

}  // namespace

void MainTestScene::ToggleSignIn(ServiceType type, Ref<Label> caption, const std::string& name) {
    if (G::Platform().IsAuth(type)) {
        // Signing out is done within this call, so the caption can change at once. Signing in
        // takes time, and its routine sets the caption itself.
        G::Platform().LogoutAuth(type);
        caption->SetText(name + " 로그인");
    } else {
        Start(ProcessStartAuth(type, caption, name + " 로그아웃"));
    }
}

Routine MainTestScene::ProcessGetSocialInfo(ServiceType serviceType) {
    const auto info = std::make_shared<SocialInfo>();
    // The record keeps its empty texts if the service has nothing to give, and the panel is then
    // shown with blank labels.
    co_await G::Platform().ProcessGetSocialInfo(serviceType, info);
    SocialInfoPanel->IdLabel->SetText(info->Id);
    SocialInfoPanel->NameLabel->SetText(info->Name);
    G::ShowNativeDialog("PofileImage",
                        "Url: " + info->ProfileUrl + "\n Texture: " + (info->ProfileTexture ? "not null" : "null"));

    Texture2DRequest picture(info->ProfileUrl);
    // The picture comes from an address or as a ready texture, and the address wins if both are
    // there. The request lives in the routine's frame, so it is still valid when the loader has
    // filled it; its Url then decides again which source is shown.
    if (!picture.Url.empty()) co_await G::ResourceManager().ProcessLoadTextureFromUrl(picture);
    SocialInfoPanel->ProfileTexture->SetImage(picture.Url.empty() ? info->ProfileTexture : picture.Texture2D);
    // Comes last, so that the panel does not appear with the labels or picture of an earlier
    // profile.
    SocialInfoPanel->Object().SetActive(true);
}

std::optional<std::string> MainTestScene::CheckAchivementInput() const {
    const std::optional<int> index = TryParseInt(AchievementInput->Text());
    // The index is tested for presence before it is read. With four keys, "2" gives
    // "achievementtest_hide", while "4" and "-1" are numbers out of range.
    if (index && *index >= 0 && *index < std::ssize(kAchievements)) return kAchievements.at(*index);
    // Two messages for two mistakes: "7" gets the fixed one, and "abc", which is no number, is
    // quoted back.
    G::ShowNativeDialog("업적테스트", index ? " 값을 읽을 수 없음 2" : AchievementInput->Text() + " 값을 읽을 수 없음");
    return std::nullopt;
}

void MainTestScene::OnFacebookLoginButtonClicked() {
    LogHandler(__func__);
    ToggleSignIn(ServiceType::Facebook, FbLoginButtonLabel, "페북");
}

void MainTestScene::OnGoogleLoginButtonClicked() {
    LogHandler(__func__);
    ToggleSignIn(ServiceType::Google, GoogleLoginButtonLabel, "구글");
}

void MainTestScene::OnGameCenterLoginButtonClicked() {
    LogHandler(__func__);
    if (G::Platform().IsAuth(ServiceType::GameCenter))
        return G::ShowNativeDialog("게임센터", "게임센터는 로그아웃이 없습니다.");
    Start(ProcessStartAuth(ServiceType::GameCenter, GameCenterLoginButtonLabel, "게임센터 로그인 완료"));
}

void MainTestScene::OnFacebookInviteButtonClicked() {
    LogHandler(__func__);
    if (NeedSignIn(ServiceType::Facebook, "친구초대")) Start(ProcessInvite());
}

void MainTestScene::OnShowFacebookInfoButtonClicked() {
    LogHandler(__func__);
    if (NeedSignIn(ServiceType::Facebook, "정보보기")) Start(ProcessGetSocialInfo(ServiceType::Facebook));
}

void MainTestScene::OnShowGoogleInfoButtonClicked() {
    LogHandler(__func__);
    if (NeedSignIn(ServiceType::Google, "정보보기")) Start(ProcessGetSocialInfo(G::Platform().GameType()));
}

void MainTestScene::OnShowGameCenterInfoButtonClicked() {
    LogHandler(__func__);
    if (NeedSignIn(ServiceType::GameCenter, "정보보기")) Start(ProcessGetSocialInfo(G::Platform().GameType()));
}

void MainTestScene::OnHideSocialInfoButtonClicked() {
    LogHandler(__func__);
    // Only hides the panel. Its labels and picture keep the last profile until
    // ProcessGetSocialInfo overwrites them.
    SocialInfoPanel->Object().SetActive(false);
}

void MainTestScene::OnShowAchievementButtonClicked() {
    LogHandler(__func__);
    // An empty action, since nothing here waits to hear whether the screen opened.
    G::Platform().Game().ShowAchievementsUi({});
}

void MainTestScene::OnShowLeaderBoardButtonClicked() {
    LogHandler(__func__);
    G::Platform().Game().ShowLeaderboardUi(kLeaderboard);
}

void MainTestScene::OnTestLeaderBoardScoreButtonClicked() {
    LogHandler(__func__);
    // There is no sign-in check here, so what becomes of the score of a signed-out player is up to
    // the service's override.
    G::Platform().Game().ReportLeaderboardScore(kLeaderboard, 50'000);
}

void MainTestScene::OnAchievementSetButtonClicked() {
    LogHandler(__func__);
    const std::optional<std::string> key = CheckAchivementInput();
    if (!key) return;
    G::Platform().Game().SetAchievementValue(*key, 9000);
    // Says what was asked for, not what the service did with it, as SetAchievementValue returns
    // nothing.
    device::Dialogs::Toast("key: " + *key + ", set: 9000");
}

void MainTestScene::OnAchievementCompleteButtonClicked() {
    LogHandler(__func__);
    const std::optional<std::string> key = CheckAchivementInput();
    if (!key) return;
    G::Platform().Game().SetAchievementComplete(*key);
    device::Dialogs::Toast("key: " + *key + ", complete");
}

void MainTestScene::OnAchievementAddButtonClicked() {
    LogHandler(__func__);
    G::ShowNativeDialog("업적테스트", "Not Implemented");
}

void MainTestScene::OnAchievementUnlockButtonClicked() {
    LogHandler(__func__);
    G::ShowNativeDialog("업적테스트", "Not Implemented");
}

void MainTestScene::OnAchievementRevealButtonClicked() {
    LogHandler(__func__);
    G::ShowNativeDialog("업적테스트", "Not Implemented");
}

}  // namespace zq
