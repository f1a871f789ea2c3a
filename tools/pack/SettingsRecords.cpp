/*
 * Encodes settings records from YAML into binary and plans the jobs that do so. EncodeSettings
 * picks a field list by the record's name; EncodeObject walks that list, runs the encoder of each
 * field present and puts a header of offsets in front. Object and Array come back to EncodeObject,
 * so records nest. A field's position in its list fixes its place in the header, so the lists are
 * part of the stored format.
 */
#include "pack/SettingsRecords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "base/Text.h"
#include "pack/Packers.h"

namespace zq::pack {
namespace {

// The layout is described in game/frame/settings/StoredObject.h.

constexpr std::size_t kWord = 4;

// Lowest byte first on any machine: 300 (0x12C) gives 2C 01 00 00. Only the low 32 bits are kept.
std::string Word(std::size_t value) {
    std::string bytes;
    for (std::size_t index = 0; index < kWord; ++index) bytes += static_cast<char>(value >> (8 * index));
    return bytes;
}

std::string Text(const Value& value) {
    return Word(value.Text().size()) + value.Text();
}

// The cast wraps a negative number into 32 bits, so -2 is stored as FE FF FF FF.
std::string Int(const Value& value) {
    return Word(static_cast<std::uint32_t>(value.Int()));
}

// Stores the float's bits, not a rounded number: 1.0 is 0x3F800000, so the bytes are 00 00 80 3F.
std::string Float(const Value& value) {
    return Word(std::bit_cast<std::uint32_t>(value.Float()));
}

// Throws whatever the field holds, so such a field can only be left out. The error carries a
// substitute text, which keeps the password out of it but still points at the place.
std::string Secret(const Value& value) {
    throw ContentError(Value("(not shown)", value.Where()), "a signing password must not be packaged");
}

// Stores a name as its index in Names, so "Bottom" in kBannerPositions becomes 2. Inserting a name
// shifts the number of those after it.
template <const auto& Names>
std::string Choice(const Value& value) {
    const auto name = std::find(Names.begin(), Names.end(), value.Text());
    if (name == Names.end()) throw ContentError(value, "unknown name");
    return Word(name - Names.begin());
}

/// Its place in its record's list is its index.
struct Field {
    std::string_view name;
    std::string (*encode)(const Value&) = Text;
};

std::string EncodeObject(std::span<const Field> fields, const Value& source) {
    // Checked from the source's side, because the loop below looks only for listed fields and
    // would pass over a misspelt one in silence.
    for (const auto& [name, value] : source.Entries()) {
        if (std::none_of(fields.begin(), fields.end(), [&name = name](Field field) { return field.name == name; })) {
            throw ContentError(Value(name, value.Where()), "unknown setting");
        }
    }

    // The total size and the last field's index come before one offset per field: 3 fields make a
    // header of 5 words, or 20 bytes.
    const std::size_t headerSize = (2 + fields.size()) * kWord;
    std::string offsets;
    std::string values;
    for (const Field& field : fields) {
        const Value* value = source.Find(field.name);
        // Offsets count from the start of this object, so a nested one can be copied in unchanged.
        // 0 can mean absent because no value starts inside the header. After a 20-byte header, a
        // first text "abc" sits at 20 and takes 7 bytes, so the next value sits at 27, unpadded.
        offsets += Word(value ? headerSize + values.size() : 0);
        if (value) values += field.encode(*value);
    }
    return Word(headerSize + values.size()) + Word(fields.size() - 1) + offsets + values;
}

template <const auto& Fields>
std::string Object(const Value& value) {
    return EncodeObject(Fields, value);
}

// The count comes first, then the items back to back, each beginning with its own size.
template <const auto& Fields>
std::string Array(const Value& value) {
    std::string bytes = Word(value.Items().size());
    for (const Value& item : value.Items()) bytes += EncodeObject(Fields, item);
    return bytes;
}

constexpr std::array kEditions = {"Pelvaro",  "Quintal", "Quintaloro", "Brackwater", "Tessaline",
                                  "Velloran", "Orbelin", "Hexmarch",   "Hexmarchina"};
constexpr std::array kBannerPositions = {"Default", "Top", "Bottom"};

constexpr Field kAppName[] = {{"AndroidKey"}, {"IosKey"}, {"AppName"}};
constexpr Field kAchievement[] = {{"Key"}, {"GoogleId"}, {"GameCenterId"}, {"StepCount", Int}};
constexpr Field kLeaderboard[] = {{"Key"}, {"GoogleId"}, {"GameCenterId"}};

constexpr Field kBuildSettings[] = {
    {"PublisherType", Choice<kEditions>},
    {"DefaultLocalizedAppName", Object<kAppName>},
    {"LocalizedAppNames", Array<kAppName>},
    {"CompanyName"},
    {"ProductName"},
    {"AndroidBundleId"},
    {"IosBundleId"},
    {"KeyStoreName"},
    {"KeyStorePass", Secret},
    {"KeyAliasName"},
    {"KeyAliasPass", Secret},
    {"AndroidAppVersion"},
    {"AndroidBundleVersionCode", Int},
    {"IosAppVersion"},
    {"IosBuildNumber"},
    {"AppleId"},
    {"FacebookAppId"},
    {"PatchUrl_OneStore"},
    {"OneStoreAppId"},
    {"ShareLink"},
    {"ApkVersion_GOOGLE", Int},
    {"ApkVersion_APPLE", Int},
    {"ServerUrl_TEST"},
    {"ServerUrl_LIVE"},
    {"ServerPort", Int},
    {"ServerChunk", Int},
    {"LinkUrl_OUR_COMPANY"},
    {"LinkUrl_SUPPORT_MAIL"},
    {"LinkUrl_KO_TERMS_OF_USE"},
    {"LinkUrl_EN_TERMS_OF_USE"},
    {"LinkUrl_KO_PRIVACY"},
    {"LinkUrl_EN_PRIVACY"},
    {"LinkUrl_Media_FACEBOOK"},
    {"LinkUrl_Media_YOUTUBE"},
};

constexpr Field kAdsSettings[] = {
    {"BannerAdPositionType", Choice<kBannerPositions>},
    {"AndroidAdmobAppId"},
    {"IosAdmobAppId"},
    {"AndroidAdmobBannerAdId"},
    {"IosAdmobBannerAdId"},
    {"AndroidAdmobInterstitialsAdId"},
    {"IosAdmobInterstitialsAdId"},
    {"AndroidAdmobRewardAdId"},
    {"IosAdmobRewardAdId"},
    {"AndroidFacebookNativeAdPlacementId"},
    {"IosFacebookNativeAdPlacementId"},
    {"FacebookNativeAdRefreshInterval", Float},
    {"FacebookNativeAdFailRefreshInterval", Float},
    {"FacebookNativeAdCacheCount", Int},
    {"FacebookNativeAdMaximumRefreshInterval", Float},
    {"AppsFlyerDevKey"},
    {"AppsFlyerApiKey"},
    {"AndroidAdColonyAppId"},
    {"IosAdColonyAppId"},
    {"AndroidAdColonyInterstitialId"},
    {"IosAdColonyInterstitialId"},
    {"AndroidAdColonyRewardId"},
    {"IosAdColonyRewardId"},
    {"AndroidAdmobNativeAdId"},
    {"IosAdmobNativeAdId"},
    {"AdmobNativeAdRefreshInterval", Float},
    {"AdmobNativeAdFailRefreshInterval", Float},
};

constexpr Field kGameSettings[] = {
    {"Achievements", Array<kAchievement>}, {"Leaderboards", Array<kLeaderboard>}, {"OAuthKey"}};
constexpr Field kContentsCipher[] = {{"Salt"}, {"Replaced"}, {"Replacement"}, {"Suffix"}};

}  // namespace

std::string EncodeSettings(std::string_view record, const Value& source) {
    if (record == "BuildSettings") return EncodeObject(kBuildSettings, source);
    if (record == "AdsSettings") return EncodeObject(kAdsSettings, source);
    if (record == "GameSettings") return EncodeObject(kGameSettings, source);
    if (record == "ContentsCipher") return EncodeObject(kContentsCipher, source);
    throw ContentError(Value(std::string(record), source.Where()), "unknown settings record");
}

void PlanSettings(Plan& plan) {
    // Plain lists, which the game splits at CR LF.
    for (const std::string& file : plan.sources.List("settings", ".csv")) {
        const auto make = [&sources = plan.sources, file] {
            // CR goes first, so that a file already using CR LF does not end up with CR CR LF.
            const std::string lines = Replace(Replace(sources.Read(file), "\r", ""), "\n", "\r\n");
            return Files{{"ClientSettings/" + NameWithin(file, "settings"), lines}};
        };
        plan.jobs.push_back({file, {file}, make});
    }
    for (const std::string& file : plan.sources.List("settings", ".yaml")) {
        // The job copies the file's name, since the loop variable is gone when it runs, but only
        // refers to the sources, which must outlive it.
        plan.jobs.push_back(
            {file, {file}, [&sources = plan.sources, file] {
                 const std::string record = NameWithin(file, "settings");
                 return Files{{"ClientSettings/" + record + ".data", EncodeSettings(record, sources.ReadYaml(file))}};
             }});
    }
}

}  // namespace zq::pack
