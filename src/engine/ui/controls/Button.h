#pragma once

#include "engine/ui/controls/Control.h"

namespace zq {

/// A control that answers the pointer: it lights under it, sinks when pressed and dims while disabled.
class Button : public Control {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    /// A control's fields, and: target (the widget to tint; its own by default), the tints normal, hover, pressed and
    /// disabled, pressedSprite (shown on the target while pressed), face (an object that moves down by `sink`).
    static void Describe(Schema<Button>& schema);

    Color StateColor(State state) const;
    void SetStateColor(State state, Color color);
};

}  // namespace zq
