#include <algorithm>

#include "base/Codecs.h"
#include "base/Log.h"
#include "base/Text.h"
#include "base/TextHash.h"
#include "device/Phone.h"
#include "device/storage/Preferences.h"
#include "game/frame/STD.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

using device::Preferences;

/// Under this key stand the scrambled keys of all stored texts, its own included, joined by ",".
constexpr std::string_view kKeyList = "__CORVEX_SAVE_KEY";
constexpr std::string_view kDismissedBanners = "BIG_BANNER_OFFLIST";
constexpr std::string_view kBannerDismissalTime = "BIG_BANNER_OFFTIME";

/// ASCII is mirrored so that NUL stays put and only U+0001, which no key holds, turns into the key list's comma.
/// Any other unit has low bits flipped, which keeps a surrogate in its range.
char16_t Scramble(char16_t unit) {
    constexpr int kLastAscii = 0x7F;
    constexpr int kFlippedBits = 0x2A;
    if (unit == 0) return unit;
    if (unit > kLastAscii) return static_cast<char16_t>(unit ^ kFlippedBits);
    return static_cast<char16_t>((kLastAscii + ',' - unit) % kLastAscii + 1);
}

std::string CheckOf(std::string_view value) {
    return std::to_string(TextHash(device::Phone::Current().uniqueId + std::string(value)));
}

}  // namespace

int Net_ST::GetHash(std::string_view text) {
    return TextHash(text);
}

std::string Net_ST::ScrambleText(std::string_view text) {
    std::u16string units = ToUtf16(text);
    std::ranges::transform(units, units.begin(), Scramble);
    return ToUtf8(units);
}

std::string Net_ST::LOADTEXT(std::string_view key, std::string_view fallback) const {
    const std::string storeKey = ScrambleText(key);
    if (!Preferences::Has(storeKey)) return std::string(fallback);

    const std::string stored = ScrambleText(FromBase64(Preferences::GetString(storeKey)).value_or(""));
    const std::size_t comma = stored.find(',');
    if (comma == std::string::npos) {
        if (BuildSettings::IsTestBuild()) Log::Error("Error LOADTEXT");
        return std::string(fallback);
    }
    if (BuildSettings::IsTestBuild()) Log::Warning("[[LOADTEXT]] - {}", key);
    const std::string value = stored.substr(comma + 1);
    return stored.substr(0, comma) == CheckOf(value) ? value : std::string(fallback);
}

void Net_ST::SAVETEXT(std::string_view key, std::string_view value) {
    const std::string storeKey = ScrambleText(key);
    Preferences::SetString(storeKey, ToBase64(ScrambleText(fmt::format("{},{}", CheckOf(value), value))));
    SAVETEXT_keys(storeKey);
    if (BuildSettings::IsTestBuild()) Log::Warning("[[SAVETEXT]] - {}", key);
}

void Net_ST::SAVETEXT_keys(const std::string& storeKey) {
    std::vector<std::string> listed = LoadList(kKeyList);
    if (storeKey.empty() || std::ranges::count(listed, storeKey) > 0) return;
    listed.push_back(storeKey);
    SAVETEXT(kKeyList, Join(listed, ","));
}

std::vector<std::string> Net_ST::StoredKeys() const {
    std::vector<std::string> keys = LoadList(kKeyList);
    std::ranges::transform(keys, keys.begin(), [](const std::string& storeKey) { return ScrambleText(storeKey); });
    return keys;
}

std::vector<std::string> Net_ST::LoadList(std::string_view key) const {
    std::vector<std::string> entries = Split(LOADTEXT(key), ",");
    std::erase(entries, "");
    return entries;
}

void Net_ST::ACCOUNT_Init() {
    const bool hasAcceptedTerms = STD::I().MAINMENU_POLICY();
    const std::string dismissedBanners = LOADTEXT(kDismissedBanners);
    const std::string dismissalTime = LOADTEXT(kBannerDismissalTime, "0");

    for (const std::string& storeKey : LoadList(kKeyList)) Preferences::Delete(storeKey);
    Log::Info("저장된 정보를 초기화했습니다.");

    STD::I().SetMAINMENU_POLICY(hasAcceptedTerms);
    SAVETEXT(kDismissedBanners, dismissedBanners);
    SAVETEXT(kBannerDismissalTime, dismissalTime);

    // Whatever stayed in memory would be saved into the next account.
    ForgetBalances();
    m_FLAG = "none";
    STD::I().m_myNick.clear();
    PlayerManager::Instance()->ForgetAccount();
    DataManager::Instance()->ForgetAccount();
}

}  // namespace zq
