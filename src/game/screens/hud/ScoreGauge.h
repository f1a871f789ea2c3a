#pragma once

#include <array>

#include "engine/scene/Behaviour.h"

namespace zq {

class ProgressBar;

/// How much of a stage is broken, with a star at a quarter, at half and at the end.
class ScoreGauge : public Behaviour {
public:
    static void Describe(Schema<ScoreGauge>& schema);

private:
    void OnCreate() override;
    void OnFrame() override;
    void Show(float broken);

    std::array<Ref<SceneObject>, 3> stars;
    Ref<ProgressBar> ownBar;
    Ref<SceneObject> scoreGaugeObject;
};

}  // namespace zq
