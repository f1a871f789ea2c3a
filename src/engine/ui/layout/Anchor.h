#pragma once

#include <array>
#include <optional>

#include "engine/scene/Behaviour.h"

namespace zq {

class FieldSource;

/// Keeps edges of the widget on its object at a distance from another widget. With one edge of an axis it moves the
/// object, with both it also sizes the widget. An object without a widget counts as a point.
class Anchor : public Behaviour {
public:
    enum class Side { Left, Bottom, Right, Top };

    /// target (the nearest widget above by default), and left, bottom, right, top: each an offset from the target's
    /// same edge, or [fraction across the target, offset].
    static void Describe(Schema<Anchor>& schema);

    /// Ties all four edges of the object to the same edges of the target, with an anchor that it adds if need be.
    static void Stretch(SceneObject& object, Ref<SceneObject> target, const Rect& offsets);

    void SetTarget(Ref<SceneObject> target) { m_target = target; }
    void SetOffset(Side side, float offset);

private:
    struct Edge {
        float fraction;
        float offset;
    };

    template <Side Which>
    void ReadEdge(const FieldSource& source);
    void Follow();
    void FollowAxis(int axis, const Rect& outer) const;
    void OnStart() override { Follow(); }
    void OnLateFrame() override { Follow(); }

    Ref<SceneObject> m_target;
    std::array<std::optional<Edge>, 4> m_edges;
};

}  // namespace zq
