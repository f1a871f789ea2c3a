/*
 * Advances the unscaled clock by kStep each frame and the scaled one by kStep times m_scale.
 */
#include "engine/scene/Time.h"

namespace zq {

void Time::Skip(double unscaledSeconds, double scaledSeconds) {
    Current().m_unscaled += unscaledSeconds;
    Current().m_scaled += scaledSeconds;
}

void Time::BeginFrame() {
    ++m_frame;
    m_delta = static_cast<float>(kStep * m_scale);
    Skip(kStep, kStep * m_scale);
}

}  // namespace zq
