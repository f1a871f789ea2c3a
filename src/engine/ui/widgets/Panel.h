#pragma once

#include <optional>

#include "engine/ui/widgets/Visual.h"

namespace zq {

/// Gathers the widgets below it: it can give them a layer of their own, fade them together and clip them.
///
/// Layers are drawn by rising depth, equal depths in tree order. A panel that was given no depth opens no layer, so a
/// clipped list inside a popup simply stays in the popup's. Widgets under no panel are in a layer of depth 0.
class Panel : public Visual {
public:
    static void Describe(Schema<Panel>& schema);  // depth, alpha, clip (a size), clipOffset, softness

    /// The depth of the layer that `object` is drawn in.
    static int DepthAt(const SceneObject& object);

    /// Its own depth, or else that of the layer it lies in.
    int Depth() const { return m_depth ? *m_depth : DepthAt(Object()); }
    void SetDepth(int depth) { m_depth = depth; }

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }

    /// The clipping rectangle in the object's own space, centred on the clip offset; nothing when it does not clip.
    std::optional<Rect> Clip() const;
    void SetClipSize(Vec2 size) { m_clipSize = size; }
    Vec2 ClipOffset() const { return m_clipOffset; }
    void SetClipOffset(Vec2 offset) { m_clipOffset = offset; }
    void SetSoftness(Vec2 softness) { m_softness = softness; }

private:
    void Affect(Appearance& appearance) const override;

    std::optional<int> m_depth;
    float m_alpha = 1;
    std::optional<Vec2> m_clipSize;
    Vec2 m_clipOffset{0};
    Vec2 m_softness{0};
};

}  // namespace zq
