#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Files.h"
#include "base/LogCapture.h"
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
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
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
    for (const char* key : {"value", "mark"}) Preferences::SetString(key, std::string(9000, 'a' + frame % 26));
}

int ExpectWholeFrame() {
    const int frame = Preferences::GetInt("frame", -1);
    for (const char* key : {"value", "mark"}) {
        EXPECT_TRUE(Preferences::GetString(key) == std::string(9000, 'a' + frame % 26)) << key << " of " << frame;
    }
    return frame;
}

TEST_F(StorageTest, PreferencesKeepAnyBytesInFilesThatOnlyTheOwnerCanRead) {
    const std::string odd("it's \0\xff; DROP TABLE preferences", 31);
    {
        Preferences store(file);
        Preferences::SetString(odd, odd);
        Preferences::SetString("empty", "");
        Preferences::SetInt("number", -7);
        Preferences::SetInt("deleted", 1);
        store.Commit();
        Preferences::Delete("deleted");
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry;
        }
    }
    const Preferences store(file);
    EXPECT_EQ(Preferences::GetString(odd), odd);
    EXPECT_EQ(Preferences::GetString("empty", "fallback"), "");
    EXPECT_EQ(Preferences::GetInt("number"), -7);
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
                if (!store.Commit() || write(commits[1], &frame, sizeof frame) < 0) break;
            }
            _exit(EXIT_FAILURE);
        }
        close(commits[1]);
        int committed = -1;
        while (committed < round * 5) ASSERT_GT(read(commits[0], &committed, sizeof committed), 0);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        close(commits[0]);

        const Preferences store(file);
        EXPECT_GE(ExpectWholeFrame(), committed);
    }
}

TEST_F(StorageTest, AWriteThatFailsPartWayIsReportedOnceAndLosesNothing) {
    Log::SetPrintedLevel(Log::Level::Error);
    for (rlim_t room = 0; room < 16'000; room += 1500) {
        LogCapture errors;
        std::optional<Preferences> store(file);
        WriteFrame(1);
        store.emplace(file);

        WriteFrame(2);
        {
            const FileSizeLimit limit(room);
            EXPECT_FALSE(store->Commit());
            EXPECT_FALSE(store->Commit());
            EXPECT_EQ(ExpectWholeFrame(), 2);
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
        WriteFile(file, junk);
        Preferences store(file);
        Preferences::SetInt("works", 1);
        EXPECT_TRUE(store.Commit());
    }
    EXPECT_THAT(ReadFile(file + ".unreadable-1"), Optional(HasSubstr("first")));
    EXPECT_THAT(ReadFile(file + ".unreadable-2"), Optional(HasSubstr("second")));
}

TEST_F(StorageTest, TheDeviceIdBelongsToTheFolder) {
    const auto idOf = [&](const char* name) { return DataFolder(folder / name).DeviceId(); };
    EXPECT_EQ(idOf("one"), idOf("one"));
    EXPECT_NE(idOf("one"), idOf("two"));
}

}  // namespace
}  // namespace zq::device
