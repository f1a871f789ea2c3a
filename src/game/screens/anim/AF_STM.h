#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/Texture.h"

namespace zq {

class AF_SPRITE_ANI;
struct AF_SPRITE_DATA;

/// Loads each animation file and texture once for all players. It lives as long as the process. Main thread only.
///
/// A path counts up to its first dot, and is noted in the player that asks. What is absent is null, and is looked for
/// again the next time.
class AF_STM {
public:
    static AF_STM& I();

    std::shared_ptr<AF_SPRITE_DATA> GetResource_Sprite(AF_SPRITE_ANI& player, std::string_view path);
    TexturePtr GetResource_Texture(AF_SPRITE_ANI& player, std::string_view path);

    /// Players keep what they hold.
    void Resource_Clear();
    /// Forgets that player's file and texture, and answers whether there was either.
    bool Resource_Remove(const AF_SPRITE_ANI& player);

    static std::string PATH_SA_Path(std::string_view path);

private:
    AF_STM() = default;

    std::map<std::string, std::shared_ptr<AF_SPRITE_DATA>> Dic_Sprite;
    std::map<std::string, TexturePtr> Dic_Texture;
};

}  // namespace zq
