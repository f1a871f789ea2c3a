/*
 * Supplies the step length of a pausing loop from a configurable list, falling back to the plain
 * delay when the list is empty.
 */
#include "game/screens/effects/flipbooks/CustomRotationEffect.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(CustomRotationEffect);

void CustomRotationEffect::Describe(Schema<CustomRotationEffect>& schema) {
    schema.Inherit<ImageRotationEffect>();
    schema.Field(ZQ_MEMBER(m_CustomDelayList));
    schema.Field(ZQ_MEMBER(m_DelayListIndex));
}

float CustomRotationEffect::StepDelay() const {
    if (m_CustomDelayList.empty()) return m_change_delay;
    // A negative index turns into a huge unsigned one, so with three entries both -1 and 3 fall
    // back to entry 0.
    const auto index = static_cast<std::size_t>(m_DelayListIndex);
    return m_CustomDelayList[index < m_CustomDelayList.size() ? index : 0];
}

}  // namespace zq
