#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace zq {

struct DownloadRequest;
struct Texture2DRequest;

/// Downloads texts and pictures, and keeps texts in files under "Contents/". Failures are logged, never thrown.
/// The one instance is `G::ResourceManager()`.
class ResourceManager : public Behaviour {
public:
    /// Without `decrypt`, a file that is not plain is tried once more as an enciphered one.
    std::optional<std::string> LoadTextInFile(std::string_view relativePath, bool decrypt) const;
    bool SaveTextInFile(std::string_view relativePath, std::string_view text, bool encrypt) const;

    std::optional<std::string> LoadText(std::string_view relativePath, bool decrypt) const {
        return LoadTextInFile(relativePath, decrypt);
    }
    bool SaveContentsText(std::string_view relativePath, std::string_view text, bool encrypt) const {
        return SaveTextInFile(relativePath, text, encrypt);
    }

    // The request must outlive the routine, as a local of the routine that awaits it does.
    // With an empty URL nothing is asked, and `IsLoaded` stays false.
    Routine ProcessDownloadFile(DownloadRequest& request, float timeoutSeconds) const;
    Routine ProcessLoadTextureFromUrl(Texture2DRequest& request) const;

    Ref<SceneObject> LoadPrefab(std::string_view path) const;

private:
    /// Nothing when there is no such file. Throws when it is not what it should be.
    static std::optional<std::string> LoadFile(std::string_view relativePath, bool decrypt);
};

}  // namespace zq
