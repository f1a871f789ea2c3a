#pragma once

#include <string>

namespace zq {

class AdsManager;
class AndroidNativeObject;
class ApplicationObject;
class AppsFlyerManager;
class JsonHelper;
class NetworkObject;
class PlatformManager;
class ResourceManager;
class ScriptEventSystem;
struct AdsSettings;
struct BuildSettings;
struct GameSettings;

/// The way to the settings, the event bus and the services that outlive every scene. Main thread only.
///
/// The first use of any of them starts them all. What a failed start did not reach throws when it is asked for, as do
/// the services once the application has quit.
class G {
public:
    /// Does its work once. A failure is shown, ends the program and is thrown on; it is never tried again.
    static void Init();
    static bool IsInitialized();
    static bool HasFailed();

    static zq::BuildSettings& BuildSettings();
    static zq::AdsSettings& AdsSettings();
    static zq::GameSettings& GameSettings();

    static const JsonHelper& JsonSerializer();
    static ScriptEventSystem& EventSystem();

    static ApplicationObject& App();
    static NetworkObject& Net();
    static zq::ResourceManager& ResourceManager();
    static PlatformManager& Platform();
    static AdsManager& Ads();
    static zq::AndroidNativeObject& AndroidNativeObject();
    static AppsFlyerManager& AppsFlyer();

    /// The device's own alert, with one button.
    static void ShowNativeDialog(const std::string& title, const std::string& message);
};

}  // namespace zq
