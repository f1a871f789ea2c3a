/*
 * Starts the settings and the long-lived services on first use and hands them out. The accessors
 * go through Started(), which runs Init: it sets the frame pacing, loads the settings, creates the
 * services and then initializes those that need it. All of it lives in one shared Services record.
 * Code that asks for something during the start gets what exists so far, because Init marks itself
 * as done before it begins.
 */
#include "game/frame/G.h"

#include <optional>

#include "base/Numbers.h"
#include "device/Application.h"
#include "device/Phone.h"
#include "device/services/Dialogs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/ads/AdsManager.h"
#include "game/frame/ApplicationObject.h"
#include "game/frame/events/ScriptEventSystem.h"
#include "game/frame/settings/AdsSettings.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/frame/settings/GameSettings.h"
#include "game/frame/settings/StoredObject.h"
#include "game/frame/storage/ResourceManager.h"
#include "game/frame/toolkit/JsonHelper.h"
#include "game/net/Net_ST.h"
#include "game/net/NetworkObject.h"
#include "game/platform/AndroidNativeObject.h"
#include "game/platform/AppsFlyerManager.h"
#include "game/platform/Device.h"
#include "game/platform/PlatformManager.h"

namespace zq {
namespace {

constexpr int kIosFrameRate = 50;

struct Services {
    // True from the moment Init begins, so it does not tell whether the start succeeded; hasFailed
    // does that.
    bool isInitialized = false;
    bool hasFailed = false;
    JsonHelper jsonSerializer;
    ScriptEventSystem eventSystem;
    // The settings are optional because they have no value until LoadSettings has read them.
    std::optional<BuildSettings> buildSettings;
    std::optional<AdsSettings> adsSettings;
    std::optional<GameSettings> gameSettings;
    Ref<ApplicationObject> applicationObject;
    Ref<NetworkObject> networkObject;
    Ref<ResourceManager> resourceManager;
    Ref<PlatformManager> platformManager;
    Ref<AdsManager> adsManager;
    Ref<AndroidNativeObject> androidNativeObject;
    Ref<AppsFlyerManager> appsFlyer;
} g_services;

Services& Started() {
    G::Init();
    return g_services;
}

void SetFramePacing() {
    device::Application& application = device::Application::Current();
    const bool isIos = device::Phone::Current().platform == device::Platform::Ios;
    application.verticalSyncCount = isIos ? 0 : 1;
    if (isIos) application.targetFrameRate = kIosFrameRate;
}

template <class Record>
Record LoadSetting(const std::string& path) {
    const std::string bytes = Resources::Read(path + ".data");
    const StoredObject stored(bytes);
    // A file without a record throws here, which Init turns into a failed start.
    if (stored.IsAbsent()) throw FormatError(path + " holds no record");
    return Record::Read(stored);
}

void LoadSettings() {
    BuildSettings& build = g_services.buildSettings.emplace(LoadSetting<BuildSettings>("ClientSettings/BuildSettings"));
    const std::string& edition = device::Phone::Current().edition;
    // The phone's edition, if it has one, replaces the stored publisher. The range check comes
    // afterwards and so covers both sources.
    if (!edition.empty()) build.PublisherType = PublisherTypeExtension::GetType(edition);
    // Relies on the order of the enum: these two must stay its first and last valid editions, as
    // one added outside them would fail the start.
    if (build.PublisherType < PublisherType::Pelvaro || build.PublisherType > PublisherType::Hexmarchina) {
        throw FormatError("the build settings name no edition");
    }

    g_services.adsSettings = LoadSetting<AdsSettings>("ClientSettings/AdsSettings");
    g_services.gameSettings = LoadSetting<GameSettings>("ClientSettings/GameSettings");
    g_services.gameSettings->Init();
}

// Puts a new service on a scene object of its own that survives scene loads. Attach hands the
// ownership to that object; the field only refers to the service.
template <class Service>
void MakePersistent(Ref<Service>& field, std::string name) {
    const Ref<SceneObject> home = SceneObject::Create(std::move(name));
    home->SurviveSceneLoads();
    // Known before its hooks run, as they may ask for it.
    auto service = std::make_unique<Service>();
    field = service.get();
    home->Attach(std::move(service));
}

// The order of creation counts: a service whose hooks ask for one further down finds that field
// still empty. The Init calls wait until all the services exist, so they can reach any of them.
void StartServices() {
    MakePersistent(g_services.applicationObject, "_ApplicationObject");
    MakePersistent(g_services.networkObject, "_NetworkObject");
    MakePersistent(g_services.resourceManager, "_ResourceManger");
    MakePersistent(g_services.platformManager, "_PlatformManager");
    MakePersistent(g_services.adsManager, "_AdManager");
    MakePersistent(g_services.androidNativeObject, "_AndroidNativeObject");
    MakePersistent(g_services.appsFlyer, "_AppsFlyerObject");

    g_services.adsManager->Init();
    if (g_services.buildSettings->IsAppsFlyerEnabled()) g_services.appsFlyer->Init();
    if (BuildSettings::IsTestBuild()) LoadTemplate("Prefab/DebugConsole")->Instantiate()->SurviveSceneLoads();
}

}  // namespace

void G::Init() {
    // The flag is set before the work starts, so a service that calls G from its hooks returns at
    // once instead of starting everything again. It stays set after a failure, which is why there
    // is no second try.
    if (std::exchange(g_services.isInitialized, true)) return;
    Device::LogStartupTime("G.InitStart");
    SetFramePacing();
    try {
        // Must come before StartServices, which reads the build settings to decide on AppsFlyer
        // and the debug console.
        LoadSettings();
        StartServices();
        Device::LogStartupTime("G.InitEnd");
    } catch (const std::exception& error) {
        g_services.hasFailed = true;
        device::Application::MarkFailed();
        // The client may exist already, and must not go looking for services that do not.
        Net_ST::I().SetDisConnect(-1);
        device::Dialogs::Alert("G.Init Error!", error.what(), "확인", [] { device::Application::Quit(); });
        // The accessor that set off the start has nothing to return, so the error goes on to its
        // caller, whether or not the alert has been answered.
        throw;
    }
}

bool G::IsInitialized() {
    return g_services.isInitialized;
}

bool G::HasFailed() {
    return g_services.hasFailed;
}

void G::ShowNativeDialog(const std::string& title, const std::string& message) {
    device::Dialogs::Alert(title, message, "확인");
}

BuildSettings& G::BuildSettings() {
    // value() throws if the start failed before this setting was read.
    return Started().buildSettings.value();
}

AdsSettings& G::AdsSettings() {
    return Started().adsSettings.value();
}

GameSettings& G::GameSettings() {
    return Started().gameSettings.value();
}

const JsonHelper& G::JsonSerializer() {
    // Needs no loading, so it can be used even after a failed start. The same holds for the event
    // bus.
    return Started().jsonSerializer;
}

ScriptEventSystem& G::EventSystem() {
    return Started().eventSystem;
}

ApplicationObject& G::App() {
    return *Started().applicationObject;
}

NetworkObject& G::Net() {
    return *Started().networkObject;
}

ResourceManager& G::ResourceManager() {
    return *Started().resourceManager;
}

PlatformManager& G::Platform() {
    return *Started().platformManager;
}

AdsManager& G::Ads() {
    return *Started().adsManager;
}

AndroidNativeObject& G::AndroidNativeObject() {
    return *Started().androidNativeObject;
}

AppsFlyerManager& G::AppsFlyer() {
    return *Started().appsFlyer;
}

}  // namespace zq
