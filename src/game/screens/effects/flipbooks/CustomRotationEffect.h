#pragma once

#include <vector>

#include "game/screens/effects/flipbooks/ImageRotationEffect.h"

namespace zq {

/// A flip-book that runs whenever it is enabled. A pausing loop begun by `EffectStart` takes its pace from a list.
class CustomRotationEffect : public ImageRotationEffect {
public:
    static void Describe(Schema<CustomRotationEffect>& schema);

private:
    void OnEnable() override { StartSequence(m_change_delay); }
    void OnDisable() override { Finish(); }
    float StepDelay() const override;

    std::vector<float> m_CustomDelayList;
    /// The entry that times every step; the first when there is no such entry.
    int m_DelayListIndex = 0;
};

}  // namespace zq
