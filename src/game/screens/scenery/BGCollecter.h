#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// The game scene's background.
class BGCollecter final : public Behaviour {
public:
    void RandomBackground() {}
};

}  // namespace zq
