/*
 * Chooses and owns the ad objects, turns kinds of ads on and off, and reports ad events to the
 * server. Init first fills the slots with objects that need no network, and on a phone
 * InitNetworks replaces the interstitial and the reward ad with those of the edition. The switches
 * live in the store of Net_ST, and their setters announce each call on the event bus. The same bus
 * brings back the events raised by the ads, which the Log methods turn into server calls.
 */
#include "game/ads/AdsManager.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "game/ads/CustomBannerAd.h"
#include "game/ads/native/CustomFbNativeAd.h"
#include "game/ads/networks/AdColonyAds.h"
#include "game/ads/networks/AdmobInterstitialAd.h"
#include "game/ads/networks/AdmobRewardAd.h"
#include "game/ads/networks/EmptyAds.h"
#include "game/ads/networks/TestRewardAd.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/events/ScriptEventSystem.h"
#include "game/frame/settings/AdsSettings.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

/// The developer's editor is no phone, whatever platform it stands in for.
bool RunsOnAPhone() {
    const device::Phone& phone = device::Phone::Current();
    return phone.platform != device::Platform::Other && !phone.isEditor;
}

bool IsRewardVideo(AdsType type) {
    return type == AdsType::AdmobRewardVideo || type == AdsType::AdColonyRewardVideo;
}

/// "SECONDS:COUNT"
std::string FacebookAdSetting(const std::string& startUpJson) {
    // Without exceptions, malformed JSON gives a discarded value in which find finds nothing, so
    // it ends in the default below just as a missing key does.
    const auto switches = nlohmann::json::parse(startUpJson, nullptr, /*allow_exceptions=*/false);
    if (const auto member = switches.find("facebook_ad"); member != switches.end()) {
        // A value that is not a string is taken as its JSON text. The number 30 becomes "30",
        // which the caller then ignores for lack of a second part.
        return member->is_string() ? member->get<std::string>() : member->dump();
    }
    Log::Error("ProcessLoadFacebookAdSettings 오류: corvex_json 에 facebook_ad 값이 없음");
    return "30:5";
}

}  // namespace

// Both are defined here because the header only declares some of the ad classes, and unique_ptr
// needs the complete type to delete its object.
AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::Init() {
    // The list must be there before any ad object checks whether it may make a request.
    AdmobHelper::LoadTestDeviceIds();
    m_fbNativeAd = std::make_unique<CustomFbNativeAd>();
    m_adColonyAd = std::make_unique<CustomAdColonyAd>();
    m_adColonyAd->Init();
    m_bannerAd = Object().Add<CustomBannerAd>();
    _emptyInterstitialAd = std::make_unique<EmptyInterstitialAd>();
    // Off a phone this object stays, so SetInterstitial has something to point at whichever way
    // the switch is set.
    _targetInterstitialAd = std::make_unique<EmptyInterstitialAd>();
    m_rewardAd = std::make_unique<EmptyRewardAd>();

    if (RunsOnAPhone()) InitNetworks();
    // Must follow InitNetworks, which replaces the object behind _targetInterstitialAd; a pointer
    // taken earlier would dangle.
    SetInterstitial();
    m_rewardAd->Init();
    Start(ProcessLoadFacebookAdSettings());
}

void AdsManager::InitNetworks() {
    m_bannerAd->Init();
    m_fbNativeAd->Init();
    // This edition leaves before the AdMob app ID is set and before any AdMob interstitial or
    // reward object is made.
    if (G::BuildSettings().IsAdColonyOnly()) {
        _targetInterstitialAd = std::make_unique<AdColonyInterstitialAd>(*this, *m_adColonyAd);
        m_rewardAd = std::make_unique<AdColonyRewardAd>(*this, *m_adColonyAd);
        return;
    }

    // Set before Init goes on to initialise the interstitial and the reward ad made below.
    device::AdNetworks::Current().appId = G::AdsSettings().AndroidAdmobAppId;
    _targetInterstitialAd = std::make_unique<AdmobInterstitialAd>();
    if (G::BuildSettings().IsCorvex()) {
        m_rewardAd = std::make_unique<TestRewardAd>();
    } else {
        m_rewardAd = std::make_unique<AdmobRewardAd>();
    }
}

void AdsManager::SetInterstitial() {
    // Only the pointer moves. Both objects stay alive, so the switch can go back and forth, and
    // the repeated Init does nothing after an object's first.
    m_interstitialAd = (InterstitialAdEnabled() ? _targetInterstitialAd : _emptyInterstitialAd).get();
    m_interstitialAd->Init();
}

Routine AdsManager::ProcessLoadFacebookAdSettings() {
    // The settings may arrive after Init, so the routine sleeps until there is text to parse.
    co_await WaitUntil([] { return !STD::I().m_corvex_json.empty(); });
    const std::vector<std::string> parts = Split(FacebookAdSetting(STD::I().m_corvex_json), ":");
    if (parts.size() < 2) co_return;
    const std::optional<double> seconds = TryParseDouble(parts[0]);
    const std::optional<int> count = TryParseInt(parts[1]);
    // Both numbers are checked before either is stored, so a bad text leaves both settings as they
    // were. "30:5" gives an interval of 30 and a cache count of 5.
    if (!seconds || !count) co_return;
    G::AdsSettings().FacebookNativeAdRefreshInterval = static_cast<float>(*seconds);
    G::AdsSettings().FacebookNativeAdCacheCount = *count;
}

bool AdsManager::Switch::Get() const {
    // A key that was never saved reads as "1", hence on; any text but "1" means off.
    if (!cached) cached = Net_ST::I().LOADTEXT(key, "1") == "1";
    return *cached;
}

void AdsManager::Switch::Set(bool isOn) {
    Net_ST::I().SAVETEXT(key, isOn ? "1" : "0");
    // Keeps later calls of Get in step with the store without reading it again.
    cached = isOn;
}

bool AdsManager::BannerAdEnabled() const {
    // The edition has the first say: where it has no banner, the stored switch is not even read.
    return G::BuildSettings().IsBannerEnabled() && _bannerAdEnabled.Get();
}

void AdsManager::SetBannerAdEnabled(bool isEnabled) {
    _bannerAdEnabled.Set(isEnabled);
    // Init goes first because SetEnable does nothing on a banner that is not initialised.
    if (isEnabled) m_bannerAd->Init();
    m_bannerAd->SetEnable(isEnabled);
    G::EventSystem().Trigger(OnBannerAdStateChanged{});
}

void AdsManager::SetInterstitialAdEnabled(bool isEnabled) {
    _interstitialAdEnabled.Set(isEnabled);
    // Runs after the switch is stored, because it reads it, and before the event, so that
    // listeners already find the new InterstitialAd.
    SetInterstitial();
    G::EventSystem().Trigger(OnInterstitialAdStateChanged{});
}

bool AdsManager::AdmobNativeAdEnabled() const {
    return G::BuildSettings().IsAdmobNativeEnabled() && _admobNativeAdEnabled.Get();
}

void AdsManager::SetAdmobNativeAdEnabled(bool isEnabled) {
    _admobNativeAdEnabled.Set(isEnabled);
    G::EventSystem().Trigger(OnAdmobNativeAdStateChanged{});
}

void AdsManager::SetFacebookNativeAdEnabled(bool isEnabled) {
    _facebookNativeAdEnabled.Set(isEnabled);
    G::EventSystem().Trigger(OnFacebookNativeAdStateChanged{});
}

void AdsManager::OnEnable() {
    G::EventSystem().RegisterListener(this, &AdsManager::LogShow);
    G::EventSystem().RegisterListener(this, &AdsManager::LogReward);
    G::EventSystem().RegisterListener(this, &AdsManager::LogClick);
}

void AdsManager::OnDisable() {
    // Drops the three listeners of OnEnable together, so that enabling again does not register
    // them twice.
    G::EventSystem().UnregisterListenerAll(this);
}

void AdsManager::OnApplicationPause(bool isPaused) {
    // A pause can come before Init has added the banner, hence the test for null.
    if (m_bannerAd && m_bannerAd->IsInitialized) isPaused ? m_bannerAd->Pause() : m_bannerAd->Resume();
}

void AdsManager::LogShow(const OnShowAd& event) {
    if (IsRewardVideo(event.Type)) Net_ST::I().Call_PayAdLog(this, AD_TYPE::movie_s, event.Place, 1);
}

void AdsManager::LogReward(const OnRewardAd& event) {
    if (IsRewardVideo(event.Type)) Net_ST::I().Call_PayAdLog(this, AD_TYPE::movie_e, event.Place, 1);
}

void AdsManager::LogClick(const OnClickAd& event) {
    // Reward videos and AdChoices send nothing on a click; the videos are reported by LogShow and
    // LogReward instead.
    switch (event.Type) {
        case AdsType::Banner:
        case AdsType::FacebookNative: return Net_ST::I().Call_PayAdLog(this, AD_TYPE::band, event.Place, 1);
        case AdsType::AdmobNativeAd:
        case AdsType::AdmobInterstitial:
        case AdsType::AdColonyInterstitial: return Net_ST::I().Call_PayAdLog(this, AD_TYPE::full, event.Place, 1);
        default: return;
    }
}

}  // namespace zq
