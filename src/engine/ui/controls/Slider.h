#pragma once

#include "engine/ui/controls/Control.h"

namespace zq {

/// Lets the player drag the `ProgressBar` on the same object.
class Slider : public Control {
public:
    static void Describe(Schema<Slider>& schema);  // A control's fields

private:
    bool KeepsDrags() const override { return true; }
    void OnDrag(Vec2 screenPoint) override;
    const HandlerList* ChangeHandlers() const override;
};

}  // namespace zq
