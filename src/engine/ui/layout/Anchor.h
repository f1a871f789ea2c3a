#pragma once

#include <optional>

#include "engine/scene/Behaviour.h"

namespace zq {

/// Keeps edges of the widget on its object at a distance from another widget. With one edge of an axis it moves the
/// object, with both it also sizes the widget. An object without a widget counts as a point.
class Anchor : public Behaviour {
public:
    enum class Side { Left, Bottom, Right, Top };

    /// target (the nearest widget above by default), and left, bottom, right, top: each an offset from the target's
    /// same edge, or [fraction across the target, offset].
    static void Describe(Schema<Anchor>& schema);

    void SetTarget(Ref<SceneObject> target);
    void SetOffset(Side side, float offset);
};

}  // namespace zq
