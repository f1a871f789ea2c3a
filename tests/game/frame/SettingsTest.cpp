/*
 * Reads settings records from bytes and checks that sound ones reach the game and bad ones stop
 * it. `Words` builds the bytes by hand and `Encode` from YAML; `StoredObject` takes them in, and
 * the `Read` method of a settings type gets its fields from there. A record opens with its size
 * and its highest field index, followed by one offset for each field, counted from the start of
 * the record, where 0 means absent.
 */
#include "base/Numbers.h"
#include "base/Random.h"
#include "device/Application.h"
#include "device/services/Dialogs.h"
#include "engine/scene/Resources.h"
#include "frame/FrameTest.h"
#include "game/frame/G.h"
#include "game/frame/settings/AdsSettings.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/frame/settings/GameSettings.h"
#include "game/frame/settings/StoredObject.h"
#include "pack/SettingsRecords.h"
#include "pack/Yaml.h"

namespace zq::test {
namespace {

using testing::HasSubstr;
using Settings = FrameTest;

std::string Words(std::initializer_list<int> words) {
    std::string bytes;
    for (const unsigned word : words) {
        // Lowest byte first. The word is unsigned, so -1 becomes four bytes of 0xFF.
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(word >> shift);
    }
    return bytes;
}

std::string Encode(std::string_view record, const std::string& yaml) {
    return pack::EncodeSettings(record, pack::ParseYaml(yaml, "test"));
}

TEST(StoredObject, ReadsBytesWrittenByHand) {
    // Its key is "abcd", its Google id is absent by its offset and its other id by its length.
    const std::string achievement = Words({40, 3, 24, 0, 32, 36, 4}) + "abcd" + Words({-1, 7});
    // Two achievements, the second absent; no leaderboards; a key; and an index that the reader does not know.
    const std::string bytes = Words({84, 3, 24, 0, 72, 80, 2}) + achievement + Words({-1, 4}) + "auth" + Words({99});

    // The sizes add up: the achievement is 28 + 4 + 8 = 40 bytes, and the whole is 28 + 40 + 4 + 8
    // + 4 = 84. Offset 24 leads to the count of achievements, 72 to the key and 80 to the unknown
    // field.
    const GameSettings settings = GameSettings::Read(StoredObject(bytes));

    ASSERT_EQ(settings.Achievements.size(), 2);
    EXPECT_EQ(settings.Achievements[0].Key, "abcd");
    EXPECT_EQ(settings.Achievements[0].GoogleId + settings.Achievements[0].GameCenterId, "");
    EXPECT_EQ(settings.Achievements[0].StepCount, 7);
    EXPECT_EQ(settings.Achievements[1].Key, "");
    EXPECT_TRUE(settings.Leaderboards.empty());
    EXPECT_EQ(settings.OAuthKey, "auth");
}

TEST_F(Settings, ThePackagedRecordsReachTheGame) {
    Boot();
    const BuildSettings& build = G::BuildSettings();
    EXPECT_EQ(build.PublisherType, PublisherType::Quintal);
    EXPECT_EQ(build.ProductName, "Zanquorim");
    EXPECT_EQ(build.LocalizedAppNames.at(1).IosKey, "ja");
    EXPECT_EQ(std::tuple(build.ServerUrl_LIVE, build.ServerPort, build.ServerChunk),
              std::tuple("127.0.0.1", 47110, 20417));
    EXPECT_THAT(build.LinkUrl_Media_YOUTUBE, HasSubstr("video."));
    EXPECT_EQ(build.PatchUrl_GOOGLE(), "market://details?id=com.example.zanquorim");

    const AdsSettings& ads = G::AdsSettings();
    EXPECT_EQ(ads.BannerAdPositionType, BannerAdPositionType::Bottom);
    EXPECT_EQ(ads.AndroidAdmobNativeAdId, "stand-in-android-native");
    EXPECT_EQ(ads.IosAdColonyRewardId, "stand-in-ios-reward-zone");
    EXPECT_EQ(ads.AdmobNativeAdFailRefreshInterval, 10);
    EXPECT_EQ(ads.FacebookNativeAdCacheCount, 3);
    EXPECT_EQ(G::GameSettings().AchievementTable.At("achievementtest_show_step10000").StepCount, 10000);
}

TEST_F(Settings, SigningPasswordsAreNeitherPackagedNorShown) {
    Boot();
    const std::string bytes = Resources::Read("ClientSettings/BuildSettings.data");
    // The highest index is 33, so the offsets of fields 8 and 10 lie at bytes 40 and 48; zero
    // there means that the record holds no value for them.
    EXPECT_EQ(bytes.substr(4, 4), Words({33}));
    for (const int index : {8, 10}) EXPECT_EQ(bytes.substr(8 + 4 * index, 4), Words({0}));

    // The refusal must not repeat the password in its message.
    EXPECT_THAT([] { Encode("BuildSettings", "KeyStorePass: hunter2"); },
                testing::ThrowsMessage<ContentError>(testing::Not(HasSubstr("hunter2"))));
    // An unknown field name is refused rather than dropped.
    EXPECT_THROW(Encode("BuildSettings", "ServerProt: 1"), ContentError);
}

TEST_F(Settings, DamagedRecordsAreReadOrRefused) {
    Boot();
    const std::string sound = Resources::Read("ClientSettings/BuildSettings.data");
    for (std::size_t length = 0; length < sound.size(); ++length) {
        EXPECT_THROW(StoredObject(sound.substr(0, length)), FormatError);
    }

    // The fixed seed repeats the same damage in each run. A copy may be read or refused with
    // `FormatError`; another exception would fail the test.
    Random random(1);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = sound;
        for (int hit = 0; hit < 3; ++hit) bytes[random.Range(0, static_cast<int>(bytes.size()))] = random.Next();
        try {
            BuildSettings::Read(StoredObject(bytes));
        } catch (const FormatError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST_F(Settings, ABadRecordIsShownOnceAndEndsTheProgramAsAFailure) {
    // The third record is sound in shape: 16 bytes, highest index 0, and field 0 at byte 12
    // holding 9. The last passes the encoder and is refused only when read, for its repeated key.
    const std::pair<std::string, std::string> cases[] = {
        {"AdsSettings", ""},
        {"AdsSettings", Words({-1})},
        {"BuildSettings", Words({16, 0, 12, 9})},
        {"GameSettings", Encode("GameSettings", "Achievements: [{ Key: twice }, { Key: twice }]")},
    };
    for (const auto& damage : cases) {
        EarlierRun([&] {
            Boot();
            // Comes before `Launch`, so that the start-up reads the damaged record.
            ReplaceResource("ClientSettings/" + damage.first + ".data", damage.second);
            Launch();
            game->Wait(2);
            EXPECT_THAT(device::Dialogs::Current().alertTitles, testing::ElementsAre("G.Init Error!"));
            EXPECT_FALSE(SceneObject::Find("_ApplicationObject"));
            EXPECT_EQ(errors.Take().size(), 1);

            game->Back();
            EXPECT_EQ(device::Application::ExitCode(), EXIT_FAILURE);
        });
        // The next case copies the resources afresh, and that copy would fail on files that exist.
        std::filesystem::remove_all(folder / "resources");
    }
}

TEST_F(Settings, ObjectsFollowTheEdition) {
    options.edition = "tessaline";
    BootEmpty();
    // Both stands in both lists and must stay on, so the list of the running edition wins. Listed
    // matches Tessaline and goes off. Spared matches too, but its check is inverted, so it stays.
    // Unlisted does not match, and inverted that switches it off.
    const Ref<SceneObject> root = Build(R"(
        ObjectSwich: { quintalObject: [Theirs, Both], tessalineObject: [Ours, Both] }
        children:
          - { name: Theirs }
          - { name: Both }
          - { name: Ours, active: false }
          - { name: Listed, PublisherActiveState: { Types: [Tessaline], IsActive: false } }
          - { name: Spared, PublisherActiveState: { Types: [Tessaline], IsActive: false, InvertTypeCheck: true } }
          - { name: Unlisted, PublisherActiveState: { Types: [Orbelin], IsActive: false, InvertTypeCheck: true } })");

    std::vector<std::string> shown;
    for (const auto& child : root->Children()) {
        if (child->IsActive()) shown.push_back(child->Name());
    }
    EXPECT_THAT(shown, testing::ElementsAre("Both", "Ours", "Spared"));
}

}  // namespace
}  // namespace zq::test
