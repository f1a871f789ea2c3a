/*
 * Checks that stored preferences and the device id survive what can happen to their files: a
 * killed process, a full disk, foreign or damaged content, and a move to another machine. A
 * Preferences object opens the file, the static calls then work on that open store, and the object
 * saves what is pending when it is destroyed. Most tests therefore write in one scope, harm the
 * file while no store is open, and read it back through a new object. The later tests start a
 * whole data folder again and again and compare the ids it gives.
 */
#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Files.h"
#include "base/LogCapture.h"
#include "base/Random.h"
#include "device/storage/DataFolder.h"
#include "device/storage/Preferences.h"
#include "support/TemporaryFolder.h"

namespace zq::device {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class StorageTest : public Test {
protected:
    test::TemporaryFolder folder;
    std::string file = folder / "preferences.sqlite";
};

/// Makes every write beyond a file's first bytes fail, as on a disk that fills up.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write fail with an error that the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        const rlimit limit{bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before{};
};

/// One frame's writes: they span several pages, and each tells which frame it is of.
void WriteFrame(int frame) {
    Preferences::SetInt("frame", frame);
    // Frame 1 writes 9000 times 'b' under each key, and so does frame 27, which is why the number
    // is stored as well.
    for (const char* key : {"value", "mark"}) Preferences::SetString(key, std::string(9000, 'a' + frame % 26));
}

int ExpectWholeFrame() {
    // A store without any frame gives -1 here and empty strings below, so the comparison fails for
    // it too.
    const int frame = Preferences::GetInt("frame", -1);
    for (const char* key : {"value", "mark"}) {
        EXPECT_TRUE(Preferences::GetString(key) == std::string(9000, 'a' + frame % 26)) << key << " of " << frame;
    }
    return frame;
}

TEST_F(StorageTest, PreferencesKeepAnyBytesInFilesThatOnlyTheOwnerCanRead) {
    // The length is given because the text holds a zero byte: without it the string would end
    // after the five characters "it's ". The quote and the semicolon would break a statement that
    // had the text pasted into it.
    const std::string odd("it's \0\xff; DROP TABLE preferences", 31);
    {
        Preferences store(file);
        Preferences::SetString(odd, odd);
        Preferences::SetString("empty", "");
        Preferences::SetInt("number", -7);
        Preferences::SetInt("deleted", 1);
        store.Commit();
        // This comes after the last Commit, so its effect in the second store shows that closing a
        // store saves what is pending.
        Preferences::Delete("deleted");
        // The store is still open, so whatever it keeps beside its main file at this time is
        // checked as well.
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry;
        }
    }
    const Preferences store(file);
    EXPECT_EQ(Preferences::GetString(odd), odd);
    EXPECT_EQ(Preferences::GetString("empty", "fallback"), "");
    EXPECT_EQ(Preferences::GetInt("number"), -7);
    // The key holds a string, and reading it as a number gives the fallback.
    EXPECT_EQ(Preferences::GetInt(odd, 5), 5);
    EXPECT_FALSE(Preferences::Has("deleted"));
}

TEST_F(StorageTest, AKillAtAnyMomentLeavesAWholeFrameAndLosesNoneThatWasCommitted) {
    for (int round = 0; round < 40; ++round) {
        int commits[2];
        ASSERT_EQ(pipe(commits), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            Preferences store(file);
            for (int frame = 0; frame < 10'000; ++frame) {
                WriteFrame(frame);
                // The number goes into the pipe only after Commit has succeeded, so each frame
                // that the parent reads is one that must survive the kill.
                if (!store.Commit() || write(commits[1], &frame, sizeof frame) < 0) break;
            }
            // Leaves without running destructors or exit handlers, so the child neither saves once
            // more nor goes on with the parent's tests.
            _exit(EXIT_FAILURE);
        }
        // With the parent's copy of the write end closed, read returns 0 once the writer is gone,
        // and the assertion below fails instead of waiting forever.
        close(commits[1]);
        // Starting at -1 makes even round 0 wait for one commit. Later rounds kill later: round 39
        // waits until frame 195 is reported.
        int committed = -1;
        while (committed < round * 5) ASSERT_GT(read(commits[0], &committed, sizeof committed), 0);
        kill(writer, SIGKILL);
        // The file is opened again only when the writer has really ended, since kill does not wait
        // for that.
        waitpid(writer, nullptr, 0);
        close(commits[0]);

        const Preferences store(file);
        // The writer goes on after the last number read here, so the stored frame may be a later
        // one but not an earlier one.
        EXPECT_GE(ExpectWholeFrame(), committed);
    }
}

TEST_F(StorageTest, AWriteThatFailsPartWayIsReportedOnceAndLosesNothing) {
    Log::SetPrintedLevel(Log::Level::Error);
    // The room goes from 0 to 15,000 bytes, while one frame's two strings alone need 18,000, so
    // the save fails at each step, each time at another point.
    for (rlim_t room = 0; room < 16'000; room += 1500) {
        LogCapture errors;
        std::optional<Preferences> store(file);
        WriteFrame(1);
        // Replacing the store destroys the old one first, which saves frame 1. That is the state
        // to fall back to.
        store.emplace(file);

        WriteFrame(2);
        {
            const FileSizeLimit limit(room);
            EXPECT_FALSE(store->Commit());
            // The second failure returns false as well but adds no message: the capture below must
            // hold exactly one.
            EXPECT_FALSE(store->Commit());
            EXPECT_EQ(ExpectWholeFrame(), 2);
            // At 0, 3000, 6000 and so on the store closes while there is still no room, so frame 2
            // is lost and frame 1 remains. At 1500, 4500 and so on it lives on and saves frame 2
            // once the limit is lifted.
            if (room % 3000 == 0) store.reset();
        }
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Cannot save")));

        // If the game is still running when there is room again, the frame is saved after all.
        const int expected = store ? 2 : 1;
        store.emplace(file);
        EXPECT_EQ(ExpectWholeFrame(), expected) << room;
    }
}

TEST_F(StorageTest, AnUnreadableStoreIsSetAsideAndNeverOverwritten) {
    for (const char* junk : {"the first file that is no database", "the second file that is no database"}) {
        // In the second round this replaces the working store of the first, so a second file has
        // to be set aside without touching the one already there.
        WriteFile(file, junk);
        Preferences store(file);
        Preferences::SetInt("works", 1);
        EXPECT_TRUE(store.Commit());
    }
    EXPECT_THAT(ReadFile(file + ".unreadable-1"), Optional(HasSubstr("first")));
    EXPECT_THAT(ReadFile(file + ".unreadable-2"), Optional(HasSubstr("second")));
}

/// Entries of the sizes that the game keeps, over many pages, each value telling its key.
std::map<std::string, std::string> ManyEntries() {
    std::map<std::string, std::string> entries;
    for (int number = 0; number < 400; ++number) {
        const std::string key = fmt::format("{}{:03}", number % 3 == 0 ? "Q?>" : "score of ", number);
        // Entry 0 has 3000 letters and entry 1 has 31. The 58 long values make up 174,000 bytes,
        // so most of the file is theirs.
        const std::size_t length = number % 7 == 0 ? 3000 : 30 + number % 60;
        entries[key] = key + std::string(length, static_cast<char>('a' + number % 26));
    }
    return entries;
}

/// In a few commits and in no order, as a game writes them over time.
void WriteAll(Preferences& store, const std::map<std::string, std::string>& entries) {
    const std::vector<std::pair<std::string, std::string>> list(entries.begin(), entries.end());
    // 157 shares no factor with 400, so the steps 0, 157, 314, 71 and so on reach each of the 400
    // entries exactly once.
    constexpr std::size_t kStride = 157;
    for (std::size_t index = 0; index < list.size(); ++index) {
        const auto& [key, value] = list[index * kStride % list.size()];
        Preferences::SetString(key, value);
        if (index % 100 == 99) ASSERT_TRUE(store.Commit());
    }
    ASSERT_TRUE(store.Commit());
}

TEST_F(StorageTest, ADamagedStoreIsSetAsideAndWhatCanStillBeReadIsKept) {
    const auto overwrite = [](const std::string& file, std::uintmax_t at, std::size_t length) {
        // Opening for both reading and writing keeps the content; opening for writing alone would
        // empty the file.
        std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
        stream.seekp(static_cast<std::streamoff>(at));
        const std::string junk(length, '\x5a');
        stream.write(junk.data(), static_cast<std::streamsize>(length));
    };
    const struct {
        const char* damage;
        std::function<void(const std::string&)> doDamage;
        // Out of 400 entries. A lost header alone may cost none, as the pages with the entries are
        // untouched, while cutting off a quarter of the file may cost up to 120.
        std::ptrdiff_t fewestKept;
    } cases[] = {
        {"pages in the middle", [&](const std::string& file) { overwrite(file, fs::file_size(file) / 2, 12'000); },
         360},
        {"the header", [&](const std::string& file) { overwrite(file, 0, 100); }, 400},
        {"the header and pages in the middle",
         [&](const std::string& file) {
             overwrite(file, 0, 100);
             overwrite(file, fs::file_size(file) / 2, 12'000);
         },
         360},
        {"the end cut off", [](const std::string& file) { fs::resize_file(file, fs::file_size(file) * 3 / 4); }, 280},
    };
    const std::map<std::string, std::string> entries = ManyEntries();
    for (const auto& [damage, doDamage, fewestKept] : cases) {
        const test::TemporaryFolder place;
        const std::string store = place / "preferences.sqlite";
        {
            Preferences written(store);
            WriteAll(written, entries);
            EXPECT_FALSE(Preferences::HasLostData());
        }
        doDamage(store);
        // Taken before a store opens the file again, to prove below that the file set aside is the
        // damaged one byte for byte.
        const std::optional<std::string> damaged = ReadFile(store);

        // A value whose own bytes were overwritten is read as it now is: the store has no check of its own.
        const auto countIntact = [&] {
            return std::ranges::count_if(
                entries, [](const auto& entry) { return Preferences::GetString(entry.first) == entry.second; });
        };
        std::ptrdiff_t kept = 0;
        {
            const Preferences read(store);
            EXPECT_TRUE(Preferences::HasLostData()) << damage;
            kept = countIntact();
            EXPECT_GE(kept, fewestKept) << damage;
        }
        EXPECT_EQ(ReadFile(store + ".unreadable-1"), damaged) << damage;
        for (const auto& entry : fs::directory_iterator(place.Path())) {
            EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry;
        }

        // What was kept is in the new file, and the player, once told, is not told again.
        const Preferences again(store);
        // The mark of lost data is stored too: it outlives a reopening and goes away with
        // ForgetLostData.
        EXPECT_TRUE(Preferences::HasLostData()) << damage;
        EXPECT_EQ(countIntact(), kept) << damage;
        Preferences::ForgetLostData();
    }
}

TEST_F(StorageTest, AStoreDamagedAnywhereIsSetAsideAndReadWithoutHarm) {
    const std::map<std::string, std::string> entries = ManyEntries();
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const test::TemporaryFolder place;
        const std::string store = place / "preferences.sqlite";
        {
            Preferences written(store);
            WriteAll(written, entries);
        }
        // The seed fixes all the damage, and the messages print it, so a failing case can be
        // repeated alone.
        Random random(seed);
        {
            std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
            const int size = static_cast<int>(fs::file_size(store));
            for (int damage = random.Range(1, 6); damage > 0; --damage) {
                std::string junk(random.Range(1, 5000), '\0');
                for (char& byte : junk) byte = static_cast<char>(random.Range(0, 256));
                // A write that starts near the end runs past it and makes the file longer, which
                // is one more kind of damage.
                file.seekp(random.Range(0, size));
                file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
            }
        }
        // The stream is closed by now, so its buffered bytes are in the file before it is cut.
        // Seed 4 leaves 4/41 of it and seed 40 leaves 40/41.
        if (seed % 4 == 0) fs::resize_file(store, fs::file_size(store) * seed / 41);

        Preferences read(store);
        const bool isSetAside = fs::exists(store + ".unreadable-1");
        // Random damage may miss everything that matters, so the test does not demand that the
        // file is set aside, only that loss is reported exactly when it is.
        EXPECT_EQ(Preferences::HasLostData(), isSetAside) << seed;
        Preferences::SetString("after", "works");
        EXPECT_TRUE(read.Commit()) << seed;
    }
}

class DeviceIdTest : public StorageTest {
protected:
    // The identity is shared by all data folders in the process, so the destructor takes it back
    // for the tests that follow.
    DeviceIdTest() { DataFolder::SetMachineIdentity("this machine"); }
    ~DeviceIdTest() override { DataFolder::SetMachineIdentity(std::nullopt); }

    /// The id that a start on the folder finds, and whether the player is then told of lost data.
    std::pair<std::string, bool> Start(const fs::path& place, const std::function<void()>& play = {}) {
        const DataFolder data(place);
        Preferences store(place / "preferences.sqlite");
        const std::string id = data.DeviceId(store);
        // Read before the mark is cleared. Clearing it makes the answer of the next start speak
        // for that start alone.
        const bool isTold = Preferences::HasLostData();
        if (play) play();
        Preferences::ForgetLostData();
        store.Commit();
        return {id, isTold};
    }

    fs::path place = folder / "data";
    fs::path idFile = place / "device-id";
};

TEST_F(DeviceIdTest, BelongsToTheFolder) {
    EXPECT_EQ(Start(folder / "one").first, Start(folder / "one").first);
    EXPECT_NE(Start(folder / "one").first, Start(folder / "two").first);
}

TEST_F(DeviceIdTest, ALostEmptiedOrChangedFileIsBroughtBackOnThisMachine) {
    const std::string id = Start(place, [] { Preferences::SetString("progress", "kept"); }).first;
    const std::pair<std::string, bool> untold{id, false};
    // The third text has the form of a real id, yet it is replaced too: while the record in the
    // store can be opened, it counts for more than the file.
    for (const char* damage : {"lost", "", "0123456789abcdef0123456789abcdef", "\n\n"}) {
        if (std::string_view(damage) == "lost") {
            fs::remove(idFile);
        } else {
            WriteFile(idFile, damage);
        }
        EXPECT_EQ(Start(place), untold) << damage;
        EXPECT_EQ(ReadFile(idFile), id + "\n");
        EXPECT_EQ(fs::status(idFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(Start(place, [] { EXPECT_EQ(Preferences::GetString("progress"), "kept"); }), untold);
}

TEST_F(DeviceIdTest, IsNotBroughtBackOnAnotherMachineNorByAChangedRecord) {
    const std::string id = Start(place, [] { Preferences::SetString("progress", "kept"); }).first;
    const fs::path carried = folder / "carried";
    fs::create_directories(carried);
    // Only the store is copied and not the id file, so the record in it is the one place the old
    // id could come from.
    fs::copy_file(place / "preferences.sqlite", carried / "preferences.sqlite");

    DataFolder::SetMachineIdentity("another machine");
    const auto [idThere, isToldThere] = Start(carried);
    EXPECT_NE(idThere, id);
    EXPECT_TRUE(isToldThere);
    // The carried store is sealed anew for the machine it is on now.
    fs::remove(carried / "device-id");
    EXPECT_EQ(Start(carried), std::pair(idThere, false));

    // Without an identity, the machine has nothing to open the record with.
    DataFolder::SetMachineIdentity("");
    fs::remove(idFile);
    const auto [idWithout, isToldWithout] = Start(place);
    EXPECT_NE(idWithout, id);
    EXPECT_TRUE(isToldWithout);

    // A record that was changed opens no more, and the file is kept then.
    DataFolder::SetMachineIdentity("this machine");
    {
        Preferences store(place / "preferences.sqlite");
        std::string sealed = store.SealedDeviceId().value();
        // One flipped bit is enough to keep the record from opening. The end of this block closes
        // the store and so saves the change.
        sealed.back() = static_cast<char>(sealed.back() ^ 1);
        store.SetSealedDeviceId(sealed);
    }
    EXPECT_EQ(Start(place), std::pair(idWithout, false));
}

}  // namespace
}  // namespace zq::device
