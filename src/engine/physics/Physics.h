#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "base/ProcessWide.h"
#include "engine/scene/SceneObject.h"

namespace zq {

class Body;
class Collider;
class LayerRules;

struct CastHit {
    Ref<SceneObject> object;
    /// How far the circle's centre travelled.
    float distance = 0;
    /// Where the circle touches, and the surface's normal there.
    Vec2 point{0};
    Vec2 normal{0};
};

/// Sweeps balls through the colliders of the scene, on scaled time. All measures are world units.
class Physics : public ProcessWide<Physics> {
public:
    Physics();
    ~Physics();

    /// Where a ball of that radius would first bounce off a solid collider on that layer, by the very sweep that moves
    /// the balls.
    static std::optional<CastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                             std::string_view layer);

    void Step();

private:
    friend Body;
    friend Collider;
    friend LayerRules;

    class Simulation;

    // What is live, in the order it came to life.
    std::vector<Body*> m_bodies;
    std::vector<Collider*> m_colliders;
    std::vector<const LayerRules*> m_rules;
    std::unique_ptr<Simulation> m_simulation;
};

}  // namespace zq
