#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/ProcessWide.h"
#include "engine/graphics/Atlas.h"

namespace zq {

/// Lets everything that names the same packaged picture share it.
struct PictureCache : ProcessWide<PictureCache> {
    std::map<std::string, std::weak_ptr<const Texture>, std::less<>> textures;
    std::map<std::string, std::unique_ptr<Atlas>, std::less<>> atlases;
};

}  // namespace zq
