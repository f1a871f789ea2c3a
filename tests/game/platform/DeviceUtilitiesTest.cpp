/*
 * Checks the helpers that reach the phone's services: notifications, launching apps, sharing and
 * the install referrer. The phone is played by objects reached through Current(), where a test
 * sets an outcome and reads back what was booked, launched or shared. Notification ids are kept in
 * Preferences as "name~number" joined by "^", so they last from one run to the next.
 */
#include "game/platform/Device.h"

#include "device/services/InstallReferrer.h"
#include "device/services/Packages.h"
#include "device/services/Sharing.h"
#include "device/storage/Preferences.h"
#include "engine/graphics/Bitmap.h"
#include "engine/scene/Calendar.h"
#include "engine/ui/layout/UiRoot.h"
#include "engine/ui/widgets/Picture.h"
#include "game/platform/AndroidNativeObject.h"
#include "game/platform/NotificationManager.h"
#include "platform/PlatformTest.h"

namespace zq {
namespace {

using namespace testing;
using device::InstallReferrer;
using device::Notifications;
using device::Preferences;
using DeviceUtilitiesTest = test::PlatformTest;

// The first run gives week the number 1 and day the number 2. Booking week again cancels 1 and
// takes 3. Without the stored list the new run could not find the old notification, and both would
// appear.
TEST_F(DeviceUtilitiesTest, BookingAnIdAgainReplacesItsNotificationOfAnEarlierRun) {
    EarlierRun([&] {
        StartServices();
        NotificationManager::ScheduleLocalNotification("week", "Title", "Old", 60);
        NotificationManager::ScheduleLocalNotification("day", "Title", "Old", 60);
    });
    StartServices();
    NotificationManager::ScheduleLocalNotification("week", "Title", "New", 90);
    const device::Notification booked = Notifications::Current().booked.At("3");
    EXPECT_EQ(booked.fireDate, Calendar::Now().AddSeconds(90));
    EXPECT_EQ(booked.android.tickerText, "New");

    // With false the notification is cancelled but its entry stays; with true the entry goes too.
    // The second cancel of week then finds no entry and cancels nothing, so 3 is noted once.
    NotificationManager::CancelLocalNotification("day", false);
    EXPECT_EQ(Preferences::GetString("NotiData"), "week~3^day~2");
    NotificationManager::CancelLocalNotification("week", true);
    NotificationManager::CancelLocalNotification("week", true);
    EXPECT_EQ(Preferences::GetString("NotiData"), "day~2");
    EXPECT_THAT(Notifications::Current().cancelled, ElementsAre("1", "2", "3"));

    NotificationManager::CancelAllLocalNotifications();
    EXPECT_EQ(Preferences::GetString("NotiData"), "");
}

TEST_F(DeviceUtilitiesTest, DamagedNotificationIdsDoNotStopBooking) {
    // From the first list "junk" is dropped for want of a number, the second a loses to the first,
    // and "more" is cut off. In the second list the empty entry at the end costs the whole list,
    // a~7 included. Booking works in both cases.
    for (const auto& test : {std::pair("a~7^junk^a~8^b~9~more", "a~7^b~9^new~"), {"a~7^", "new~"}}) {
        EarlierRun([&] {
            Boot();
            Preferences::SetString("NotiData", test.first);
            const std::string id = NotificationManager::ScheduleLocalNotification("new", "", "", 1);
            EXPECT_EQ(Preferences::GetString("NotiData"), test.second + id);
        });
    }
}

TEST_F(DeviceUtilitiesTest, OnlyAnInstalledAppIsLaunched) {
    StartServices();
    device::Packages& packages = device::Packages::Current();
    packages.installed = {"test.present"};
    EXPECT_FALSE(Device::LaunchApp("test.absent"));
    EXPECT_TRUE(Device::LaunchApp("test.present"));
    EXPECT_THAT(packages.launched, ElementsAre("test.present"));

    EXPECT_TRUE(Device::CheckAppInstalled("test.present"));
    // A query that fails counts as not installed, even for an app that was found just before.
    packages.isFailing = true;
    EXPECT_FALSE(Device::CheckAppInstalled("test.present"));
}

TEST_F(DeviceUtilitiesTest, WhatIsSharedIsThePartOnTheScreenOrElseTheTextAlone) {
    constexpr Pixel kRed = 0xffff0000;
    StartServices();
    const Ref<SceneObject> screen = SceneObject::Create("UI");
    screen->Add<UiRoot>();
    const Ref<Picture> lowerLeft = SceneObject::Create("Patch", screen)->Add<Picture>();
    lowerLeft->SetImage(Texture::FromBitmap(Bitmap(100, 100, kRed)));
    // This puts the 100 by 100 patch in the lower left corner of the screen.
    lowerLeft->Object().SetLocalPosition(-310, -590);

    const auto shared = [&] {
        // The sheet has to be up before it is closed, and the newest entry is then the one just
        // shared.
        AwaitPopup("Sheet");
        game->Back();
        EXPECT_EQ(device::Sharing::Current().shared.back().text, "a\r\nb");
        return device::Sharing::Current().shared.back().image;
    };
    // The area starts 50 outside the screen both ways, so 250 by 350 shrinks to 200 by 300. Rows
    // count from the top: row 250 lies 50 above the lower edge, inside the patch, and row 150 lies
    // above it.
    Device::ShareImageScreenShot("a", "b", -50, -50, 250, 350);
    const auto cutOut = shared()->Pixels();
    ASSERT_THAT(*cutOut, FieldsAre(200, 300, _));
    EXPECT_EQ(cutOut->Row(250)[50], kRed);
    EXPECT_NE(cutOut->Row(150)[50], kRed);

    // This area begins beyond the right edge. Its width is the largest int, so adding it to 720
    // would overflow. Nothing visible is left, and the text goes out without a picture.
    Device::ShareImageScreenShot("a", "b", 720, 0, std::numeric_limits<int>::max(), 10);
    EXPECT_EQ(shared(), nullptr);
    Device::ShareImageUrl("a", "b", "file:///picture.png");
    EXPECT_EQ(shared(), nullptr);
}

TEST_F(DeviceUtilitiesTest, EveryRequestForTheReferrerEnds) {
    StartServices();
    std::vector<std::string> answers;
    const auto request = [&] {
        return G::AndroidNativeObject().ProcessRequestInstallReferrerString(
            [&](const std::string& referrer) { answers.push_back(referrer); });
    };

    InstallReferrer::Current().referrer = "ow_game";
    // This request is started without waiting, so the next one runs beside it; both must get the
    // answer.
    G::App().Start(request());
    Finish(request());
    InstallReferrer::Current().outcome = device::Outcome::Fail;
    Finish(request());
    InstallReferrer::Current().outcome = device::Outcome::Silent;
    // The service never answers, so the request has to end by its own time limit.
    Finish(request(), AndroidNativeObject::kAnswerLimit + 1);
    device::Phone::Current().platform = device::Platform::Ios;
    // On iOS the request must end without any wait. Five requests bring four answers here, so a
    // caller cannot count on being called back.
    Finish(request(), 0);
    EXPECT_THAT(answers, ElementsAre("ow_game", "ow_game", "", ""));
}

}  // namespace
}  // namespace zq
