#pragma once

#include <vector>

#include "base/ProcessWide.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace zq {

class Control;

/// Hands this frame's input to controls, scroll views and the focused text field.
class PointerRouter : public ProcessWide<PointerRouter> {
public:
    /// The control that a press at this point of the screen would reach; absent when there is none.
    static Ref<Control> ControlAt(Vec2 screenPoint);

    void Route();
};

}  // namespace zq
