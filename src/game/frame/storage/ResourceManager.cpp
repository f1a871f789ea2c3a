/*
 * Stores texts with a length header, optionally enciphered, and runs downloads as routines that
 * fill a request object. Saving adds the header before enciphering, so loading can check it after
 * deciphering and recognise a wrong or damaged file. The file methods turn exceptions into a log
 * entry and an empty or false result. The routines report their end through `IsLoaded`, which says
 * nothing about success.
 */
#include "game/frame/storage/ResourceManager.h"

#include "base/Files.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "device/network/WebRequest.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "game/frame/storage/EncryptionHelper.h"
#include "game/frame/storage/PathHelper.h"
#include "game/net/records/WebRequests.h"

namespace zq {
namespace {

/// Throws for a path that would lead out of the folder.
std::string ContentsPath(std::string_view relativePath) {
    // Backslashes become slashes first, so that `PathInside` sees the separators of either style.
    const auto path = PathInside("Contents", Replace(relativePath, "\\", "/"));
    if (!path) throw std::invalid_argument("the path leaves the contents folder");
    return path->string();
}

/// The header tells a text from enciphered bytes, and a whole file from a cut one.
std::string Serialize(std::string_view text) {
    // "hello" is stored as `text 5`, a line feed and `hello`. The size counts bytes, not
    // characters.
    return fmt::format("text {}\n{}", text.size(), text);
}

std::string Deserialize(std::string_view bytes) {
    // Without a line feed, `find` gives `npos` and adding 1 wraps to 0, so all the bytes are taken
    // as text. The comparison below then fails, as it does when `hello` was cut to `hel`: the
    // rebuilt header says 3, the stored one 5.
    const std::string_view text = bytes.substr(bytes.find('\n') + 1);
    if (Serialize(text) != bytes) throw FormatError("the file holds no stored text");
    return std::string(text);
}

bool AnnounceDownload(const std::string& url) {
    if (url.empty()) {
        Log::Info("url is null");
    } else {
        Log::Info("downloading... :: {}", url);
    }
    return !url.empty();
}

}  // namespace

ZQ_BEHAVIOUR(ResourceManager);

std::optional<std::string> ResourceManager::LoadFile(std::string_view relativePath, bool decrypt) {
    const auto path = PathHelper::GetPersistentFile(ContentsPath(relativePath));
    if (!path) {
        Log::Warning("LoadFile : ");
        return {};
    }
    // An unreadable file becomes an empty string, which has no header and so fails in
    // `Deserialize`. A missing file has already returned nothing above.
    const std::string bytes = ReadFile(*path).value_or("");
    return Deserialize(decrypt ? EncryptionHelper::Decrypt(bytes) : bytes);
}

std::optional<std::string> ResourceManager::LoadTextInFile(std::string_view relativePath, bool decrypt) const {
    try {
        return LoadFile(relativePath, decrypt);
    } catch (const std::exception& error) {
        // The second call has `decrypt` set, so the recursion ends after one step. A missing file
        // does not throw and is not tried again.
        if (!decrypt) return LoadTextInFile(relativePath, true);
        Log::Warning("Contents LoadText Failed: {}", error.what());
        return {};
    }
}

bool ResourceManager::SaveTextInFile(std::string_view relativePath, std::string_view text, bool encrypt) const {
    try {
        const std::string bytes = Serialize(text);
        return PathHelper::SaveData(ContentsPath(relativePath), encrypt ? EncryptionHelper::Encrypt(bytes) : bytes);
    } catch (const std::exception& error) {
        Log::Error("SaveFile Error! : {}\n{}", relativePath, error.what());
        return false;
    }
}

Routine ResourceManager::ProcessDownloadFile(DownloadRequest& request, float timeoutSeconds) const {
    request.IsLoaded = false;
    request.Text.clear();
    if (!AnnounceDownload(request.Url)) co_return;

    const double deadline = Time::Unscaled() + timeoutSeconds;
    device::WebRequest download = device::WebRequest::Get(request.Url);
    // The lambda refers to locals, which live in the routine's frame while it is suspended.
    co_await WaitUntil([&] { return download.IsDone() || Time::Unscaled() > deadline; });

    // A download that is done counts even when the deadline has passed too.
    const std::string error = download.IsDone() ? download.Error() : "timeout";
    if (error.empty()) {
        request.Text = download.Bytes();
    } else {
        Log::Info("ProcessDownloadFile WWW ERROR :: {}", error);
    }
    // Set after a failure or timeout as well, so waiting callers go on; `Text` is then empty.
    request.IsLoaded = true;
}

Routine ResourceManager::ProcessLoadTextureFromUrl(Texture2DRequest& request) const {
    request.IsLoaded = false;
    request.Texture2D.reset();
    if (!AnnounceDownload(request.Url)) co_return;

    device::WebRequest download = device::WebRequest::Get(request.Url);
    // There is no deadline here: the wait lasts until the request itself is done.
    co_await WaitUntil([&] { return download.IsDone(); });
    if (download.Error().empty()) request.Texture2D = Texture::FromBytes(download.Bytes());
    request.IsLoaded = true;
}

Ref<SceneObject> ResourceManager::LoadPrefab(std::string_view path) const {
    return LoadTemplate(path);
}

}  // namespace zq
