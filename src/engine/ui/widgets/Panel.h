#pragma once

#include <optional>

#include "engine/scene/Behaviour.h"

namespace zq {

/// Gathers the widgets below it: it can give them a layer of their own, fade them together and clip them.
///
/// Layers are drawn by rising depth, equal depths in tree order. A panel that was given no depth opens no layer, so a
/// clipped list inside a popup simply stays in the popup's. Widgets under no panel are in a layer of depth 0.
class Panel : public Behaviour {
public:
    static void Describe(Schema<Panel>& schema);  // depth, alpha, clip (a size), clipOffset, softness

    /// The depth of the layer that `object` is drawn in.
    static int DepthAt(const SceneObject& object);

    /// Its own depth, or else that of the layer it lies in.
    int Depth() const;
    void SetDepth(int depth);

    float Alpha() const;
    void SetAlpha(float alpha);

    /// The clipping rectangle in the object's own space, centred on the clip offset; nothing when it does not clip.
    std::optional<Rect> Clip() const;
    void SetClipSize(Vec2 size);
    Vec2 ClipOffset() const;
    void SetClipOffset(Vec2 offset);
};

}  // namespace zq
