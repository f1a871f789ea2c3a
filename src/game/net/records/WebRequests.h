#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/scene/Routine.h"

// What a routine hands to the web loader of `ResourceManager` and reads once that has ended. `IsLoaded` says that the
// request is over, with or without success.

namespace zq {

class Texture;

struct Texture2DRequest {
    explicit Texture2DRequest(std::string url) : Url(std::move(url)) {}

    /// Lets go of a downloaded texture.
    void Dispose() {
        if (!Url.empty()) Texture2D.reset();
    }

    bool IsLoaded = false;
    std::shared_ptr<const Texture> Texture2D;
    std::string Url;
};

struct DownloadRequest {
    explicit DownloadRequest(std::string url) : Url(std::move(url)) {}

    bool IsLoaded = false;
    std::string Text;
    std::string Url;
};

struct ProfileTextureRequest {
    /// The record must outlive the wait.
    Wait ProcessWaitForLoad() const {
        return WaitUntil([this] { return IsLoaded; });
    }

    bool IsLoaded = false;
    std::shared_ptr<const Texture> Texture2D;
};

}  // namespace zq
