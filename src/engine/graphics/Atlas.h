#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/scene/Math.h"

namespace zq {

class FieldSource;

/// Many small pictures packed into shared textures, so that they are drawn in one batch.
class Atlas {
public:
    /// Loaded on first use and kept for the engine's life; null when there is no such atlas.
    static const Atlas* Find(std::string_view name);

    const std::string& Name() const;
    /// In alphabetical order.
    std::span<const std::string> SpriteNames() const;
};

/// Names one picture of one atlas. A name that does not exist is allowed, and draws nothing.
struct SpriteImage {
    std::string atlas;
    std::string name;

    /// In UI units; zero when the picture does not exist.
    Vec2 NativeSize() const;
    bool operator==(const SpriteImage&) const = default;
};

/// In content, "atlas/name", which must exist, or an empty value.
void ReadField(const FieldSource& source, SpriteImage& field);

}  // namespace zq
