/*
 * Shows pictures from the web through a file cache named by a hash of the URL. A cached picture is
 * used without asking the server, so a new picture under the same URL is not seen while the file
 * stays.
 */
#include "game/frame/STM.h"

#include "base/Files.h"
#include "base/Log.h"
#include "base/Text.h"
#include "device/network/WebRequest.h"
#include "game/frame/storage/PathHelper.h"

namespace zq {
namespace {

TexturePtr ReadCached(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadFile(path);
    return bytes ? Texture::FromBytes(*bytes) : nullptr;
}

void Cache(const std::filesystem::path& path, const Texture& image) {
    try {
        WriteFile(path, image.EncodePng(), Durability::Cached);
    } catch (const std::system_error& error) {
        // A failed write costs just another download next time.
        Log::Warning("An image could not be cached: {}", error.what());
    }
}

}  // namespace

// Even and odd UTF-16 units feed separate halves, wrapping at 32 bits. For "a" the first becomes
// 177573 ^ 97 = 177604 and the second stays 5381. Changing this arithmetic would orphan the files
// already cached.
std::int32_t STM::UrlHash(std::string_view url) {
    std::uint32_t halves[] = {5381, 5381};
    const std::u16string units = ToUtf16(url);
    for (std::size_t index = 0; index < units.size() && units[index] != 0; ++index) {
        std::uint32_t& half = halves[index % 2];
        half = (half * 33) ^ units[index];
    }
    return static_cast<std::int32_t>(halves[0] + halves[1] * 1566083941U);
}

// `url` is taken by value, as the routine can outlive the caller's string.
Routine STM::Load_Texture(std::string url, std::function<void(const Texture2DResult&)> completeAction) {
    const std::filesystem::path path = PathHelper::persistentDataPath() / "Banner" / std::to_string(UrlHash(url));
    Texture2DResult result{ReadCached(path)};
    if (!result.m_texture) {
        device::WebRequest download = device::WebRequest::Get(url);
        co_await WaitUntil([&] { return download.IsDone(); });
        if (download.Error().empty()) result.m_texture = Texture::FromBytes(download.Bytes());
        if (result.m_texture) Cache(path, *result.m_texture);
    }
    // Called after a failure too, with a null `m_texture`.
    if (completeAction) completeAction(result);
}

}  // namespace zq
