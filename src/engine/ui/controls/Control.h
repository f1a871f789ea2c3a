#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"

namespace zq {

/// Anything that takes a press, within the rectangle of the widget on its object. The control that is drawn last gets
/// the press, so a plain `Control` also shields what lies beneath it. A disabled one lets presses through.
class Control : public Behaviour {
public:
    /// padding (enlarges the area), and the handler lists: press, release, click, cancel, enter, leave, dragOver,
    /// dragOut.
    static void Describe(Schema<Control>& schema);

    /// Acts as if the player had clicked it.
    void Click();

    /// The names of the handlers that using it would call, as "Type.Handler".
    std::vector<std::string> Calls() const;

    HandlerList onPress;
    HandlerList onRelease;
    /// Pressed and released over it, without a scroll view having taken the drag.
    HandlerList onClick;
    /// The press ended without a release.
    HandlerList onCancel;
    HandlerList onEnter;
    HandlerList onLeave;
    HandlerList onDragOver;
    HandlerList onDragOut;
};

}  // namespace zq
