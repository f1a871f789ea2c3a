/*
 * Looks up both kinds of resource by a shortened path and loads them on a miss. The key is stored
 * in the asking player, and Resource_Remove reads it back from there to find the entries.
 */
#include "game/screens/anim/AF_STM.h"

#include "game/frame/STM.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"

namespace zq {
namespace {

std::string KeyOf(std::string_view path) {
    // Without a dot, find gives npos and the whole path is kept. "a.b.png" becomes "a".
    return std::string(path.substr(0, path.find('.')));
}

}  // namespace

AF_STM& AF_STM::I() {
    static AF_STM cache;
    return cache;
}

std::shared_ptr<AF_SPRITE_DATA> AF_STM::GetResource_Sprite(AF_SPRITE_ANI& player, std::string_view path) {
    const std::string& key = player.m_path_spb = KeyOf(path);
    if (const auto known = Dic_Sprite.find(key); known != Dic_Sprite.end()) return known->second;

    const auto data = std::make_shared<AF_SPRITE_DATA>(key);
    if (data->isEmpty) return nullptr;
    return Dic_Sprite[key] = data;
}

TexturePtr AF_STM::GetResource_Texture(AF_SPRITE_ANI& player, std::string_view path) {
    const std::string& key = player.m_path_png = KeyOf(path);
    // The subscript creates a null entry on a miss, and the test below also retries one left by a
    // failed load.
    TexturePtr& texture = Dic_Texture[key];
    if (!texture) texture = Texture::Packaged(std::string(AF_SPRITE_DATA::kFolder) + key);
    return texture;
}

void AF_STM::Resource_Clear() {
    Dic_Sprite.clear();
    Dic_Texture.clear();
}

bool AF_STM::Resource_Remove(const AF_SPRITE_ANI& player) {
    // Added rather than joined with ||, which would skip the second erase after a successful
    // first.
    return Dic_Texture.erase(player.m_path_png) + Dic_Sprite.erase(player.m_path_spb) > 0;
}

std::string AF_STM::PATH_SA_Path(std::string_view path) {
    return STM::PATH_SA(path);
}

}  // namespace zq
