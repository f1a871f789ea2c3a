/*
 * Checks what the game does when its packaged tables and maps are changed, missing or damaged. The
 * fixture copies the resource folder into a temporary one and starts the engine on that copy, so a
 * test can alter files freely and the next test begins with whole ones. The tests then ask the
 * digest checks, the table load and the nickname word list for their verdicts.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "device/Application.h"
#include "device/Services.h"
#include "engine/Engine.h"
#include "engine/scene/Resources.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/net/Net_ST.h"
#include "game/player/DataManager.h"
#include "game/player/HackBlocker.h"
#include "game/player/NickNameChecker.h"
#include "support/TemporaryFolder.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;

/// A game on a copy of the packaged files, which a test may spoil.
class PackagedFiles : public testing::Test {
protected:
    std::string CopyOfResources() const {
        std::filesystem::copy(Resources::DefaultFolder(), resources.Path(), std::filesystem::copy_options::recursive);
        return resources.Path();
    }

    void Spoil(const std::string& resource) const {
        std::string text = Resources::Read(resource);
        // Raises the last digit that isn't a 9, so the text keeps its length and its numbers stay
        // numbers: "19" becomes "29". A text without such a digit makes at() throw.
        ++text.at(text.find_last_of("012345678"));
        WriteFile(resources / resource, text, Durability::Cached);
    }

    // The order of these members matters: both folders must exist before the services use one and
    // the engine's initialiser copies the resources into the other.
    TemporaryFolder resources;
    TemporaryFolder data;
    device::Services services{data.Path()};
    Engine engine{CopyOfResources()};
};

TEST_F(PackagedFiles, AChangedOrMissingDuelMapFailsAlone) {
    EXPECT_TRUE(HackBlocker::AllMapFileHashCorrect());
    Spoil(DataManager::PvpMapFile(3));
    std::filesystem::remove(resources / DataManager::PvpMapFile(69));
    // Goes one number beyond either end. Of 0 to 69, only the changed 3 and the removed 69 may
    // fail, so one bad file doesn't spoil the verdict on the others.
    for (int number = -1; number <= 70; ++number) {
        EXPECT_EQ(HackBlocker::CheckMapFileHash(number), number >= 0 && number < 69 && number != 3) << number;
    }
    EXPECT_FALSE(HackBlocker::AllMapFileHashCorrect());
}

TEST_F(PackagedFiles, AChangedBallTableOpensABoxWhoseAnswerQuits) {
    const Ref<HackBlocker> blocker = SceneObject::Create("Blocker")->Add<HackBlocker>();
    blocker->popupTransform = SceneObject::Create("Popups");
    blocker->CheckBallFileHash();
    EXPECT_EQ(blocker->popupTransform->ChildCount(), 0);

    Spoil(DataManager::kBallTable);
    blocker->CheckBallFileHash();
    EXPECT_EQ(blocker->popupTransform->ChildCount(), 1);
    // The box alone does not quit the game; the callback that carries its answer does.
    EXPECT_FALSE(device::Application::ExitCode());
    blocker->CallBack("상점파일변조됨");
    EXPECT_TRUE(device::Application::ExitCode());
}

TEST_F(PackagedFiles, AChangedFileFailsThoughItsNewDigestLiesBesideIt) {
    for (const std::string& resource : {std::string(DataManager::kBallTable), DataManager::PvpMapFile(5)}) {
        Spoil(resource);
        // Writes a digest that matches the changed text into the digests folder. The checks must
        // fail all the same, so what they compare with can't be taken from there.
        const std::string digest = std::to_string(Net_ST::GetHash(Resources::Read(resource)));
        WriteFile(resources / ("digests/" + resource), digest, Durability::Cached);
    }
    EXPECT_FALSE(HackBlocker::CheckMapFileHash(5));

    const Ref<HackBlocker> blocker = SceneObject::Create("Blocker")->Add<HackBlocker>();
    blocker->popupTransform = SceneObject::Create("Popups");
    blocker->CheckBallFileHash();
    EXPECT_EQ(blocker->popupTransform->ChildCount(), 1);
}

TEST_F(PackagedFiles, AMissingMapIsNamedAndALaterLoadListsEachStageOnce) {
    const std::string map4 = Resources::Read("Json/Map/Map4.json");
    std::filesystem::remove(resources / "Json/Map/Map4.json");
    EXPECT_THAT([] { DataManager::Instance()->Table_Load(); },
                testing::ThrowsMessage<std::exception>(HasSubstr("Json/Map/Map4")));
    EXPECT_FALSE(DataManager::Instance()->tableLoaded);

    // A file that fails after those before it were taken, and then a load that succeeds.
    WriteFile(resources / "Json/Map/Map4.json", "{", Durability::Cached);
    EXPECT_ANY_THROW(DataManager::Instance()->Table_Load());
    WriteFile(resources / "Json/Map/Map4.json", map4, Durability::Cached);
    DataManager::Instance()->Table_Load();
    const MapDataManager& maps = *MapDataManager::Instance();
    // Stages kept from the failed load would push the later ones back, and position and index
    // would part: a second stage 0 after stage 3 would sit at position 4.
    for (std::size_t stage = 0; stage < maps.data.size(); ++stage) {
        ASSERT_EQ(maps.data[stage].index, static_cast<int>(stage));
    }
    EXPECT_GT(maps.data.size(), 200U);
    EXPECT_EQ(maps.pvpDataMaps.size(), HackBlocker::mapFileCount);
}

TEST_F(PackagedFiles, TheWordListRefusesAbuseAndWhatWouldBreakARequest) {
    // Besides abuse, also when a digit replaces or splits its letters, this covers the empty name,
    // spaces and control characters, the "|" that separates a request's fields, and names with
    // invisible characters.
    for (const char* name :
         {"", "a b", "a|gem|999999", "a\tb", "a\u0085", "a`", "a\\", "BigSH1T", "왕시1발", "\u200B\u200B\u200B",
          "\u3164\u3164", "ann\u2060", "an\u200Cn", "an\u2028n", "an\u2029n", "\u0301\u0301", "a\u200Dб"}) {
        EXPECT_TRUE(NickNameChecker::badNameCheck(name)) << name;
    }
    // Letters of a rude word inside a harmless one are allowed, and so are joiners where the
    // script or an emoji needs them, though the same joiners are refused above.
    for (const char* name : {"Classic", "grass", "별똥별", "Émile_7", "می\u200Cخواهم", "👩\u200D💻"}) {
        EXPECT_FALSE(NickNameChecker::badNameCheck(name)) << name;
    }
    // No value for an empty text differs from an empty list, which means that nothing was found.
    // Repeats are reported once, in lower case.
    EXPECT_EQ(NickNameChecker::badWordCheck(""), std::nullopt);
    EXPECT_THAT(NickNameChecker::badWordCheck("good game"), Optional(testing::IsEmpty()));
    EXPECT_THAT(NickNameChecker::badWordCheck("Shit, oh shit"), Optional(ElementsAre("shit")));
}

}  // namespace
}  // namespace zq::test
