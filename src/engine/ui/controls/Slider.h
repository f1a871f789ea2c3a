#pragma once

#include "engine/ui/controls/Control.h"

namespace zq {

/// Lets the player drag the `ProgressBar` on the same object.
class Slider : public Control {
public:
    static void Describe(Schema<Slider>& schema);  // A control's fields
};

}  // namespace zq
