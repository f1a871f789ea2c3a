#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class Panel;

/// Keeps the panel of a vertical scroll view from being dragged below a limit.
class ScrollLock : public Behaviour {
public:
    static void Describe(Schema<ScrollLock>& schema);

private:
    /// Late, since the view itself moves during the frame.
    void OnLateFrame() override;

    /// Either of these turns the lock off.
    bool positive = false;
    bool horizontal = false;
    float limit = 0;
    Ref<Panel> ownScroll;
};

}  // namespace zq
