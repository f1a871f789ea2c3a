#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// A developer's button for the game scene: it skips to the next stage.
class StageRoller final : public Behaviour {
public:
    static void Describe(Schema<StageRoller>& schema);

    void StageRoll();
};

}  // namespace zq
