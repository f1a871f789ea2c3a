/*
 * Reads the build's identity, versions, servers and links from a stored object by position, and
 * derives from them what depends on the platform. The patch address and the version number are
 * both chosen through IsIos, so they belong to the same store. Build alone looks at the running
 * program instead of the stored values.
 */
#include "game/frame/settings/BuildSettings.h"

#include <fmt/core.h>

#include "base/Text.h"
#include "base/Url.h"
#include "device/Phone.h"
#include "game/frame/settings/StoredObject.h"

namespace zq {
namespace {

constexpr std::string_view kAndroidStorePage = "market://details?id=";
// AppleId is appended right after the final "id", so the stored value must not repeat that prefix.
constexpr std::string_view kIosStorePage = "itms-apps://store.example.com/app/id";

// Any platform other than iOS counts as Android in the choices below.
bool IsIos() {
    return device::Phone::Current().platform == device::Platform::Ios;
}

}  // namespace

LocalizeAppName LocalizeAppName::Read(const StoredObject& stored) {
    return {.AndroidKey = stored.Text(0), .IosKey = stored.Text(1), .AppName = stored.Text(2)};
}

// Positions 8 and 10 are not read, so the numbers skip there. Each must match the stored layout,
// while the lines keep the order of the struct's members, as designated initializers require.
BuildSettings BuildSettings::Read(const StoredObject& stored) {
    return {
        .PublisherType = static_cast<zq::PublisherType>(stored.Int(0)),
        .DefaultLocalizedAppName = LocalizeAppName::Read(stored.Object(1)),
        .LocalizedAppNames = stored.Array<LocalizeAppName>(2),
        .CompanyName = stored.Text(3),
        .ProductName = stored.Text(4),
        .AndroidBundleId = stored.Text(5),
        .IosBundleId = stored.Text(6),
        .KeyStoreName = stored.Text(7),
        .KeyAliasName = stored.Text(9),
        .AndroidAppVersion = stored.Text(11),
        .AndroidBundleVersionCode = stored.Int(12),
        .IosAppVersion = stored.Text(13),
        .IosBuildNumber = stored.Text(14),
        .AppleId = stored.Text(15),
        .FacebookAppId = stored.Text(16),
        .PatchUrl_OneStore = stored.Text(17),
        .OneStoreAppId = stored.Text(18),
        .ShareLink = stored.Text(19),
        .ApkVersion_GOOGLE = stored.Int(20),
        .ApkVersion_APPLE = stored.Int(21),
        .ServerUrl_TEST = stored.Text(22),
        .ServerUrl_LIVE = stored.Text(23),
        .ServerPort = stored.Int(24),
        .ServerChunk = stored.Int(25),
        .LinkUrl_OUR_COMPANY = stored.Text(26),
        .LinkUrl_SUPPORT_MAIL = stored.Text(27),
        .LinkUrl_KO_TERMS_OF_USE = stored.Text(28),
        .LinkUrl_EN_TERMS_OF_USE = stored.Text(29),
        .LinkUrl_KO_PRIVACY = stored.Text(30),
        .LinkUrl_EN_PRIVACY = stored.Text(31),
        .LinkUrl_Media_FACEBOOK = stored.Text(32),
        .LinkUrl_Media_YOUTUBE = stored.Text(33),
    };
}

BuildType BuildSettings::Build() {
    return device::Phone::Current().isDevelopmentBuild ? BuildType::Test : BuildType::Public;
}

bool BuildSettings::IsCorvex() const {
    // Goes by the Android bundle id on every platform, and a match anywhere in it counts. The
    // publisher type plays no part.
    return Contains(AndroidBundleId, ".corvex");
}

bool BuildSettings::IsHexmarch() const {
    // Inside the class the plain name means the member, so the enum has to be written with `zq::`.
    return PublisherType == zq::PublisherType::Hexmarch || PublisherType == zq::PublisherType::Hexmarchina;
}

std::string BuildSettings::UrlEncodedProductName() const {
    return PercentEncode(ProductName);
}

std::string BuildSettings::PatchUrl_GOOGLE() const {
    // A stored OneStore address replaces the whole store page, and the bundle id is then not used.
    return PatchUrl_OneStore.empty() ? std::string(kAndroidStorePage) + AndroidBundleId : PatchUrl_OneStore;
}

std::string BuildSettings::PatchUrl_APPLE() const {
    return std::string(kIosStorePage) + AppleId;
}

std::string BuildSettings::PatchUrl() const {
    return IsIos() ? PatchUrl_APPLE() : PatchUrl_GOOGLE();
}

int BuildSettings::ApkVersion() const {
    return IsIos() ? ApkVersion_APPLE : ApkVersion_GOOGLE;
}

}  // namespace zq
