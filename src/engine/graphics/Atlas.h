#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Texture.h"

namespace zq {

class Value;

/// Where one picture lies in its atlas.
struct AtlasRegion {
    /// The same picture without its colour, on a texture of its own.
    const AtlasRegion& Grey() const;

    TexturePtr page;
    Rect uv;
    /// In UI units, like the borders.
    Vec2 size{0};
    /// The margins that do not stretch: left and bottom in `min`, right and top in `max`.
    Rect border;
    mutable std::unique_ptr<AtlasRegion> grey;
};

/// Many small pictures packed into shared textures, so that they are drawn in one batch.
class Atlas {
public:
    /// Loaded on first use and kept for the engine's life; null when there is no such atlas.
    static const Atlas* Find(std::string_view name);

    const std::string& Name() const { return m_name; }
    /// In alphabetical order.
    std::span<const std::string> SpriteNames() const { return m_spriteNames; }
    /// Null when there is no such sprite.
    const AtlasRegion* Region(std::string_view spriteName) const;

private:
    Atlas(std::string name, const Value& description);

    std::string m_name;
    std::vector<std::string> m_spriteNames;
    std::vector<AtlasRegion> m_regions;
};

/// Names one picture of one atlas. A name that does not exist is allowed, and draws nothing.
struct SpriteImage {
    std::string atlas;
    std::string name;

    /// Null when the picture does not exist.
    const AtlasRegion* Region() const;
    /// In UI units; zero when the picture does not exist.
    Vec2 NativeSize() const;
    bool operator==(const SpriteImage&) const = default;
};

/// In content, "atlas/name", which must exist, or an empty value.
void ReadField(const FieldSource& source, SpriteImage& field);

}  // namespace zq
