/*
 * Button handlers of the test scene for device features: local files, other apps, sharing, mail,
 * notifications, memory and scene changes. Most make one call and report the outcome in a native
 * dialog. The download and the install referrer request take time, so they run as routines through
 * Start. Save and Load work as a pair on one file, so Load has something to show only after a Save
 * has succeeded.
 */
#include "game/platform/testscene/MainTestScene.h"

#include <fmt/core.h>

#include "base/Text.h"
#include "device/Application.h"
#include "device/network/Network.h"
#include "device/services/Sharing.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/frame/storage/ResourceManager.h"
#include "game/net/records/WebRequests.h"
#include "game/platform/AndroidNativeObject.h"
#include "game/platform/Device.h"
#include "game/platform/NotificationManager.h"

namespace zq {
namespace {

// Launch and the installed check use the same id, so their answers can be compared.
constexpr const char* kOtherAppId = "com.example.orbitorchard";
constexpr const char* kOtherAppName = "Orbit Orchard";
constexpr const char* kSavedFile = "Data/VersionTable.csv";
constexpr float kDownloadSeconds = 60;

// A coroutine, so the request lives in its frame across the wait and its Text can be read
// afterwards. It ends in one of three dialogs: download failed, file not written, or success.
Routine ProcessSaveLocal() {
    // The stand-in phone is its own test host.
    DownloadRequest request("https://test.stand-in.invalid/VersionTable.csv");
    // The address has to be hosted before the download below asks for it.
    device::Network::Host(request.Url, "ClientSettings/VersionTable");
    co_await G::ResourceManager().ProcessDownloadFile(request, kDownloadSeconds);
    // An empty text counts as a failed download, so an existing saved file is not overwritten with
    // nothing.
    if (request.Text.empty()) co_return G::ShowNativeDialog("저장", "다운로드 실패");
    const bool isSaved = G::ResourceManager().SaveTextInFile(kSavedFile, request.Text, true);
    G::ShowNativeDialog("저장", isSaved ? "성공" : "파일로 저장 실패");
}

}  // namespace

void MainTestScene::OnSaveLocalButtonClicked() {
    LogHandler(__func__);
    Start(ProcessSaveLocal());
}

void MainTestScene::OnLoadLocalButtonClicked() {
    LogHandler(__func__);
    // A file that cannot be loaded and an empty one both become an empty string and get the same
    // failure dialog. The path and the flag match those of the save.
    const std::string text = G::ResourceManager().LoadTextInFile(kSavedFile, true).value_or("");
    if (text.empty()) return G::ShowNativeDialog("로드", "파일 로드 실패");
    // The length is in UTF-16 units, not bytes: "배너" counts 2, though it takes 6 bytes in UTF-8.
    G::ShowNativeDialog("로드", fmt::format("FirstLine: {}\nLength: {}", Split(text, "\n").front(), Utf16Length(text)));
}

void MainTestScene::OnAppLaunchButtonClicked() {
    LogHandler(__func__);
    // Only a failed launch needs a dialog.
    if (!Device::LaunchApp(kOtherAppId)) G::ShowNativeDialog(kOtherAppName, "설치되지 않음");
}

void MainTestScene::OnCheckAppInstalledButtonClicked() {
    LogHandler(__func__);
    G::ShowNativeDialog(kOtherAppName, Device::CheckAppInstalled(kOtherAppId) ? "설치됨" : "설치되지 않음");
}

void MainTestScene::OnShareTextButtonClicked() {
    LogHandler(__func__);
    Device::ShareText("공유하기", "공유하기 테스트\n" + G::BuildSettings().ShareLink);
}

void MainTestScene::OnShareImageButtonClicked() {
    LogHandler(__func__);
    // On a 1080 by 1920 screen the four values are 270, 480, 540 and 960: as offset and size, the
    // centred half of each side.
    Device::ShareImageScreenShot("스샷 공유하기", "스샷 공유하기 테스트\n" + G::BuildSettings().ShareLink,
                                 Screen::Width() / 4, Screen::Height() / 4, Screen::Width() / 2, Screen::Height() / 2);
}

void MainTestScene::OnHtmlMailButtonClicked() {
    LogHandler(__func__);
    device::Sharing::Compose(
        {"제목", "<p><a href=\"https://example.com/\">Test button</a></p><p>The Zanquorim team</p>"});
}

void MainTestScene::OnShowInstallReferrerString() {
    LogHandler(__func__);
    // The callback captures nothing, so it does not depend on the scene when the answer arrives.
    // An empty referrer is shown as "없음".
    Start(G::AndroidNativeObject().ProcessRequestInstallReferrerString(
        [](const std::string& referrer) { G::ShowNativeDialog("리퍼러", referrer.empty() ? "없음" : referrer); }));
}

void MainTestScene::OnRequestPushPermissionsButtonClicked() {
    LogHandler(__func__);
    NotificationManager::RequestPermissions();
}

void MainTestScene::OnLocalNotificationButtonClicked() {
    LogHandler(__func__);
    // One constant feeds both the schedule and the dialog, so the announced delay is the real one.
    constexpr int kSeconds = 7;
    _localNotifications.push_back(
        NotificationManager::ScheduleLocalNotification("PushTest", "푸시 Title", "푸시 Message", kSeconds));
    G::ShowNativeDialog("로컬 푸시", fmt::format("{}초뒤 푸시 예약됨", kSeconds));
}

void MainTestScene::OnCancelRecentLocalNotificationButtonClicked() {
    LogHandler(__func__);
    // Only tells that the button is not in use; no notification is withdrawn.
    G::ShowNativeDialog("로컬 푸시", "사용안함");
}

void MainTestScene::OnCancelAllLocalNotificationButtonClicked() {
    LogHandler(__func__);
    NotificationManager::CancelAllLocalNotifications();
    G::ShowNativeDialog("로컬 푸시", "전부 취소됨");
}

void MainTestScene::OnGcCollectButtonClicked() {
    LogHandler(__func__);
    device::Application::ReleaseFreeMemory();
}

void MainTestScene::OnUnloadResourcesButtonClicked() {
    LogHandler(__func__);
    // A resource goes with its last user, so only the memory that it held is left to give back.
    device::Application::ReleaseFreeMemory();
}

void MainTestScene::OnLoadMainSceneButtonClicked() {
    LogHandler(__func__);
    LoadScene("MainScene");
}

}  // namespace zq
