/*
 * Damages the game's saved data between runs and checks how much of it the next run can still read
 * and whether the player is told. `SaveProgress` writes known entries in one run, `CountKept`
 * counts those that come back unchanged in a later one, and the files are touched only between
 * runs.
 */
#include <fstream>

#include "base/Files.h"
#include "device/storage/DataFolder.h"
#include "game/net/Net_ST.h"
#include "main/MainSceneTest.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;
using device::DataFolder;
using SavedData = MainSceneTest;

constexpr int kEntries = 120;

std::string KeyOf(int number) {
    return fmt::format("progress {:03}", number);
}

std::string ValueOf(int number) {
    // The filler runs from 20 to 260 characters: for 9, 9 % 7 is 2, so 100 follow the colon.
    return fmt::format("{}:{}", number, std::string(20 + number % 7 * 40, 'x'));
}

/// Saves the entries through the game, from its main scene.
void SaveProgress() {
    for (int number = 0; number < kEntries; ++number) Net_ST::I().SAVETEXT(KeyOf(number), ValueOf(number));
}

int CountKept() {
    int kept = 0;
    for (int number = 0; number < kEntries; ++number) kept += Net_ST::I().LOADTEXT(KeyOf(number)) == ValueOf(number);
    return kept;
}

TEST_F(SavedData, ADamagedStoreKeepsWhatCanStillBeReadAndThePlayerHearsOfItOnce) {
    const std::string store = options.dataFolder / "preferences.sqlite";
    EarlierRun([&] {
        Enter();
        SaveProgress();
        game->Step();
    });
    {
        // A page in the middle.
        constexpr std::streamoff kPage = 4096;
        std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
        // Dividing by the page size and then by two lands on a page start: ten pages give page
        // five, offset 20480.
        file.seekp(static_cast<std::streamoff>(fs::file_size(store)) / kPage / 2 * kPage);
        const std::string junk(kPage, '\x5a');
        file.write(junk.data(), kPage);
    }
    // Read after the block has closed the file, so the junk is written out by then.
    const std::optional<std::string> damaged = ReadFile(store);

    EarlierRun([&] {
        options.locale = "de_DE";
        Enter();
        AwaitPopup("ScriptPopupOk");
        EXPECT_EQ(TextOf("Text"), "Ein Teil der gespeicherten Daten konnte nicht gelesen werden.");
        ExpectEveryLabelFits();
        EXPECT_GE(CountKept(), kEntries * 3 / 4);
        EXPECT_LT(CountKept(), kEntries);
        Tap("Ok");
        AwaitNoPopup("ScriptPopupOk");
    });
    // The damaged store is set aside byte for byte.
    EXPECT_EQ(ReadFile(store + ".unreadable-1"), damaged);

    Enter();
    EXPECT_FALSE(Look().HasPopup("ScriptPopupOk"));
}

TEST_F(SavedData, ALostDeviceIdCostsNothingOnThisMachineAndIsToldOfOnAnother) {
    DataFolder::SetMachineIdentity("this machine");
    const fs::path idFile = options.dataFolder / "device-id";
    EarlierRun([&] {
        Enter();
        SaveProgress();
        game->Step();
    });
    const std::optional<std::string> id = ReadFile(idFile);
    for (const char* damage : {"lost", "", "0123456789abcdef0123456789abcdef\n"}) {
        if (std::string_view(damage) == "lost") {
            fs::remove(idFile);
        } else {
            WriteFile(idFile, damage);
        }
        EarlierRun([&] {
            Enter();
            EXPECT_FALSE(Look().HasPopup("ScriptPopupOk")) << damage;
            EXPECT_EQ(CountKept(), kEntries) << damage;
        });
        // Each run puts the original id back, so the next damage starts from the same state.
        EXPECT_EQ(ReadFile(idFile), id);
    }

    // The store alone, on a machine of another identity.
    fs::remove(idFile);
    // With neither the id file nor the old identity, none of the entries can be read.
    DataFolder::SetMachineIdentity("another machine");
    options.locale = "ja_JP";
    Enter();
    AwaitPopup("ScriptPopupOk");
    EXPECT_EQ(TextOf("Text"), "保存データの一部を読み込めませんでした。");
    ExpectEveryLabelFits();
    EXPECT_EQ(CountKept(), 0);
}

}  // namespace
}  // namespace zq::test
