/*
 * Passes its alpha, layer and clip on to what lies below by changing the `Appearance` it is
 * handed. Alpha multiplies, so 0.5 inside 0.5 gives 0.25.
 */
#include "engine/ui/widgets/Panel.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(Panel);

void Panel::Describe(Schema<Panel>& schema) {
    schema.Field("depth", &Panel::m_depth);
    schema.Field("alpha", &Panel::m_alpha);
    schema.Field("clip", &Panel::m_clipSize);
    schema.Field("clipOffset", &Panel::m_clipOffset);
    schema.Field("softness", &Panel::m_softness);
}

int Panel::DepthAt(const SceneObject& object) {
    return Appearance::Of(object).layerDepth;
}

std::optional<Rect> Panel::Clip() const {
    if (!m_clipSize) return std::nullopt;
    return Rect::Around(m_clipOffset, *m_clipSize);
}

void Panel::Affect(Appearance& appearance) const {
    appearance.alpha *= m_alpha;
    // Tests whether a depth was given, not its value: depth 0 also opens a layer. Depth inside the
    // new layer starts again from 0.
    if (m_depth) {
        appearance.layer = this;
        appearance.layerDepth = *m_depth;
        appearance.depth = 0;
    }
    // The clip can only narrow the inherited one, but its softness replaces the inherited
    // softness.
    if (const std::optional<Rect> clip = Clip()) {
        appearance.clip = {appearance.toScreen.Bounds(*clip).Within(appearance.clip.rect), m_softness};
    }
}

}  // namespace zq
