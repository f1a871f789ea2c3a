#pragma once

#include <string>
#include <vector>

#include "game/frame/settings/PublisherType.h"

namespace zq {

class StoredObject;

enum class BuildType { Public = 1, Test = 2 };

/// The application's display name in one language.
struct LocalizeAppName {
    static LocalizeAppName Read(const StoredObject& stored);

    std::string AndroidKey;
    std::string IosKey;
    std::string AppName;
};

/// What differs between builds: the edition, identifiers, versions, the server and the links.
/// The stored form keeps two places for signing passwords. They are never packaged and never read.
struct BuildSettings {
    static BuildSettings Read(const StoredObject& stored);

    static BuildType Build();
    static bool IsTestBuild() { return Build() == BuildType::Test; }

    bool IsAppsFlyerEnabled() const { return IsHexmarch(); }
    bool IsAdColonyOnly() const { return IsHexmarch(); }
    bool IsAdmobEnabled() const { return !IsHexmarch(); }
    bool IsAdmobBannerEnabled() const { return !IsHexmarch(); }
    bool IsBannerEnabled() const { return true; }
    bool IsAdmobNativeEnabled() const { return true; }
    /// A sample build of the framework.
    bool IsCorvex() const;
    /// Either of the two editions of that publisher.
    bool IsHexmarch() const;

    std::string UrlEncodedProductName() const;
    std::string PatchUrl_GOOGLE() const;
    std::string PatchUrl_APPLE() const;
    /// The store page and the version number of the platform that the game runs on.
    std::string PatchUrl() const;
    int ApkVersion() const;

    zq::PublisherType PublisherType = zq::PublisherType::Pelvaro;
    LocalizeAppName DefaultLocalizedAppName;
    std::vector<LocalizeAppName> LocalizedAppNames;
    std::string CompanyName;
    std::string ProductName;
    std::string AndroidBundleId;
    std::string IosBundleId;
    std::string KeyStoreName;
    std::string KeyAliasName;
    std::string AndroidAppVersion;
    int AndroidBundleVersionCode = 0;
    std::string IosAppVersion;
    std::string IosBuildNumber;
    std::string AppleId;
    std::string FacebookAppId;
    std::string PatchUrl_OneStore;
    std::string OneStoreAppId;
    std::string ShareLink;
    int ApkVersion_GOOGLE = 0;
    int ApkVersion_APPLE = 0;
    std::string ServerUrl_TEST;
    std::string ServerUrl_LIVE;
    int ServerPort = 0;
    int ServerChunk = 0;
    std::string LinkUrl_OUR_COMPANY;
    std::string LinkUrl_SUPPORT_MAIL;
    std::string LinkUrl_KO_TERMS_OF_USE;
    std::string LinkUrl_EN_TERMS_OF_USE;
    std::string LinkUrl_KO_PRIVACY;
    std::string LinkUrl_EN_PRIVACY;
    std::string LinkUrl_Media_FACEBOOK;
    std::string LinkUrl_Media_YOUTUBE;
};

}  // namespace zq
