#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Keeps its object for duels only, or for the other modes only, so that one scene serves them all.
class PVP_ActiveSwitch : public Behaviour {
public:
    enum class ActiveMode { NONE_PVP, PVP };

    static void Describe(Schema<PVP_ActiveSwitch>& schema);

private:
    void OnStart() override;

    ActiveMode _activeMode = ActiveMode::NONE_PVP;
};

}  // namespace zq
