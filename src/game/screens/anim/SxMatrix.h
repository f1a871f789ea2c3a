#pragma once

#include "engine/scene/Math.h"

namespace zq {

/// The pose of one layer: mirror, then scale, then turn.
class SxMatrix {
public:
    void SetMatrix(float sX, float sY, float degrees, bool flip_X, bool flip_Y) {
        const Vec2 facing = Rotated({1, 0}, degrees);
        m_axes = {facing * (flip_X ? -sX : sX), Vec2(-facing.y, facing.x) * (flip_Y ? -sY : sY)};
    }

    /// Where a point of the layer lands when its pivot lies at `zero`.
    Vec2 Translate(Vec2 zero, Vec2 pos) const { return zero + m_axes.Vector(pos); }

private:
    Transform m_axes;
};

}  // namespace zq
