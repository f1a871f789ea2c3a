/*
 * Runs the game's file storage and its downloads against a real data folder and a local server,
 * each test in a freshly booted frame. The first half writes through ResourceManager or PathHelper
 * and then checks the files on disk directly, so it tests where data lands as well as what is read
 * back. The Downloads half starts its server before the boot, drives each download as a routine
 * until it stops, and then looks at the delivered result and the files under "Banner".
 */
#include "base/Files.h"
#include "base/Text.h"
#include "device/storage/DataFolder.h"
#include "engine/scene/Time.h"
#include "frame/FrameTest.h"
#include "game/frame/G.h"
#include "game/frame/STM.h"
#include "game/frame/storage/PathHelper.h"
#include "game/frame/storage/ResourceManager.h"
#include "game/net/records/WebRequests.h"
#include "net/FakePeer.h"
#include "support/LocalServer.h"
#include "support/RawClient.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;
using device::DataFolder;
using Storage = FrameTest;

// The flag of LoadText is a demand, not a description: an enciphered file is read with either
// value, but a plain file is refused when an enciphered one is asked for.
TEST_F(Storage, TextsComeBackPlainOrEnciphered) {
    Boot();
    const ResourceManager& files = G::ResourceManager();
    // Saved with a backslash and loaded below with a slash, so both separators must lead to the
    // same file.
    ASSERT_TRUE(files.SaveTextInFile("notes\\plain", "one\ntwo", false));
    ASSERT_TRUE(files.SaveTextInFile("secret", "the password", true));
    EXPECT_FALSE(Contains(*ReadFile(DataFolder::Path() / "Contents/secret"), "password"));

    EXPECT_EQ(files.LoadText("notes/plain", false), "one\ntwo");
    EXPECT_EQ(files.LoadText("secret", true), "the password");
    EXPECT_EQ(files.LoadText("secret", false), "the password");
    EXPECT_EQ(files.LoadText("notes/plain", true), std::nullopt);
    EXPECT_EQ(files.LoadText("missing", false), std::nullopt);

    // The text itself has 7 bytes, so a file forced to 10 bytes no longer matches what was stored
    // and must be refused rather than returned in part.
    fs::resize_file(DataFolder::Path() / "Contents/notes/plain", 10);
    EXPECT_EQ(files.LoadText("notes/plain", false), std::nullopt);
    // An enciphered text depends on the id of the device, so the same file becomes unreadable once
    // the id changes.
    device::Phone::Current().uniqueId = "another device";
    EXPECT_EQ(files.LoadText("secret", true), std::nullopt);

    EXPECT_FALSE(files.SaveTextInFile("../outside", "x", false));
    EXPECT_EQ(errors.Take().size(), 1);
}

// The roots are tried in order, the card first, but a file that already exists in a later root is
// overwritten there. Otherwise two copies would exist and the older one could be read.
TEST_F(Storage, RootsLieInsideTheDataFolderAndAFileStaysWhereItIs) {
    Boot();
    const fs::path card = DataFolder::StorageRoot() / "mnt/sdcard";
    fs::create_directories(card.parent_path());
    ASSERT_THAT(PathHelper::persistentDataPaths(), testing::ElementsAre(card, DataFolder::Path()));

    WriteFile(DataFolder::Path() / "old", "1");
    EXPECT_TRUE(PathHelper::SaveData("old", "2"));
    EXPECT_EQ(ReadFile(DataFolder::Path() / "old"), "2");
    EXPECT_FALSE(fs::exists(card / "old"));

    // A file in the way of the folder makes the first root fail.
    WriteFile(card / "blocked", "");
    // "blocked" is a plain file in the first root, so no folder of that name can be made there.
    // The save moves on to the second root, and a later lookup must find the file in that place.
    EXPECT_TRUE(PathHelper::SaveData("blocked/new", "3"));
    EXPECT_EQ(PathHelper::GetPersistentFile("blocked/new"), DataFolder::Path() / "blocked/new");
}

TEST_F(Storage, AFailedOverwriteKeepsTheOnlyCopy) {
    Boot();
    // A name of the greatest length leaves no room for that of a temporary file beside it.
    const std::string name(255, 'n');
    // Written under a short name and then renamed, because the rename needs no room for another
    // name beside the long one.
    WriteFile(DataFolder::Path() / "short", "precious");
    fs::rename(DataFolder::Path() / "short", DataFolder::Path() / name);

    EXPECT_FALSE(PathHelper::SaveData(name, "new"));
    EXPECT_EQ(ReadFile(DataFolder::Path() / name), "precious");
}

// The hash, in decimal, is the name of a picture's cache file. A changed result would leave every
// picture cached so far under a name that is no longer looked up.
TEST(UrlHash, IsTheOneThatNamedTheCachedFiles) {
    EXPECT_EQ(STM::UrlHash(""), 371857150);
    EXPECT_EQ(STM::UrlHash("abc"), 1099313834);
}

class Downloads : public FrameTest {
protected:
    // The server has to run before its address can be put into the options, and the options have
    // to be set before the boot that reads them.
    Downloads() {
        server.Start();
        options.server = server.Address();
        BootEmpty();
    }

    /// The server names its web port only in the addresses of its pictures.
    std::string Url(const std::string& path) const {
        const std::string reply = RawClient(server.Port()).Ask("ge_pu||event_urls|small");
        const std::size_t site = reply.find("http://");
        return reply.substr(site, reply.find("/pictures", site) - site) + path;
    }

    void Run(Routine routine) {
        const RoutineHandle handle = opener->Start(std::move(routine));
        Await([&] { return !handle.IsRunning(); }, "the download");
    }

    // The callback must come exactly once, also for a failed download, which delivers a null
    // texture. With no delivery at all, at(0) throws, since the expectation before it does not
    // stop the test.
    TexturePtr Load(const std::string& url) {
        std::vector<TexturePtr> delivered;
        Run(STM::I().Load_Texture(url, [&](const auto& result) { delivered.push_back(result.m_texture); }));
        EXPECT_EQ(delivered.size(), 1);
        return delivered.at(0);
    }

    LocalServer server;
};

TEST_F(Downloads, AnImageIsCachedAndABadCacheFileReplaced) {
    const std::string url = Url("/pictures/welcome.png");
    const fs::path file = DataFolder::Path() / "Banner" / std::to_string(STM::UrlHash(url));
    EXPECT_FALSE(Load(Url("/missing.png")));
    EXPECT_FALSE(fs::exists(file.parent_path()));

    // A file now stands where the cache folder should be, so nothing can be cached, yet the
    // picture must still arrive.
    WriteFile(file.parent_path(), "in the way of the folder");
    EXPECT_TRUE(Load(url));
    fs::remove(file.parent_path());

    // The cached bytes are no picture, so this load has to fetch it again and overwrite the file.
    // The load after the server is killed proves that it did.
    WriteFile(file, "no picture");
    EXPECT_TRUE(Load(url));
    server.Kill();
    EXPECT_TRUE(Load(url));
}

TEST_F(Downloads, ARequestEndsLoadedUnlessItsUrlIsEmpty) {
    // IsLoaded means that the request has ended, not that it succeeded: a missing page ends as
    // true with nothing in it.
    const std::tuple<std::string, bool, bool> cases[] = {
        {Url("/pictures/welcome.png"), true, true},
        {Url("/missing"), true, false},
        {STM::PATH_SA("table/lang.u8csv"), true, false},
        {"", false, false},
    };
    for (const auto& [url, isLoaded, hasContent] : cases) {
        DownloadRequest text(url);
        Texture2DRequest picture(url);
        Run(G::ResourceManager().ProcessDownloadFile(text, 10));
        Run(G::ResourceManager().ProcessLoadTextureFromUrl(picture));
        // The picture is fetched as text too; only whether anything came is compared, so its bytes
        // need not be readable.
        EXPECT_EQ(std::pair(text.IsLoaded, !text.Text.empty()), std::pair(isLoaded, hasContent)) << url;
        EXPECT_EQ(std::pair(picture.IsLoaded, picture.Texture2D != nullptr), std::pair(isLoaded, hasContent)) << url;
    }
}

TEST_F(Downloads, AServerThatNeverAnswersEndsTheDownloadAtItsTimeOut) {
    // The peer's port takes the connection, and nobody ever reads the request.
    const FakePeer silent;
    DownloadRequest text("http://" + silent.Address() + "/notice.txt");
    const double start = Time::Unscaled();
    Run(G::ResourceManager().ProcessDownloadFile(text, 2));
    EXPECT_TRUE(text.IsLoaded);
    EXPECT_EQ(text.Text, "");
    // Measured in unscaled time and from both sides: giving up early is as wrong as waiting past
    // the 2 seconds.
    EXPECT_NEAR(Time::Unscaled() - start, 2, 0.1);
}

}  // namespace
}  // namespace zq::test
