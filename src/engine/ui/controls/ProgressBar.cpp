/*
 * Keeps a fraction from 0 to 1 and shows it as the width of a foreground and the place of a thumb.
 */
#include "engine/ui/controls/ProgressBar.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Sprite.h"

namespace zq {

ZQ_BEHAVIOUR(ProgressBar);

void ProgressBar::Describe(Schema<ProgressBar>& schema) {
    schema.Field("value", &ProgressBar::m_value);
    schema.Field("steps", &ProgressBar::m_steps);
    schema.Field("foreground", &ProgressBar::m_foreground);
    schema.Field("thumb", &ProgressBar::m_thumb);
    schema.Field("change", &ProgressBar::onChange);
}

void ProgressBar::SetFraction(float value) {
    // Anything not above zero, NaN included, becomes 0.
    value = value > 0 ? std::min(value, 1.0F) : 0;
    // Steps count both ends: 5 steps leave 4 gaps, so 0.6 becomes 2.4, rounds to 2 and gives 0.5.
    if (const auto gaps = static_cast<float>(m_steps - 1); gaps > 0) value = std::round(value * gaps) / gaps;
    if (std::exchange(m_value, value) == value) return;
    Show();
    onChange.Run();
}

void ProgressBar::Show() {
    if (m_foreground) {
        // Measured before the first SetWidth, which would otherwise shrink the measure itself.
        if (!m_fullWidth) m_fullWidth = m_foreground->Width();
        m_foreground->SetWidth(*m_fullWidth * m_value);
    }
    if (m_thumb) {
        const Rect track = Get<Widget>()->LocalRect();
        m_thumb->SetLocalPosition(Lerp(track.min.x, track.max.x, m_value), m_thumb->LocalPosition().y);
    }
}

}  // namespace zq
