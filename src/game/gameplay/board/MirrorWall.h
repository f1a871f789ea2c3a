#pragma once

#include "engine/physics/Contact.h"
#include "engine/scene/Behaviour.h"

namespace zq {

/// A sensor along an edge of the field that turns outbound balls back. For a ball's skill, each step inside is a hit.
class MirrorWall final : public Behaviour, public ContactListener {
public:
    static void Describe(Schema<MirrorWall>& schema);

private:
    void OnSensorEnter(SceneObject& other) override { OnSensorStay(other); }
    void OnSensorStay(SceneObject& other) override;

    /// Outwards is right or up.
    bool plus = false;
    /// A side wall.
    bool horizontal = false;
};

}  // namespace zq
