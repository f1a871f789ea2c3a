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
    /// The bounds of what it takes presses in, in screen units.
    Rect ScreenArea() const;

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

protected:
    /// In the object's own space.
    virtual Rect Area() const;
    virtual const HandlerList* ChangeHandlers() const { return nullptr; }
    /// Whether a drag that begins on it stays its own inside a scroll view.
    virtual bool KeepsDrags() const { return false; }

    /// Whenever one of the two changes.
    virtual void OnPointer(bool /*isOver*/, bool /*isHeld*/) {}
    virtual void OnPress(Vec2 /*screenPoint*/) {}
    /// In every frame of a press.
    virtual void OnDrag(Vec2 /*screenPoint*/) {}
    /// However the press ends.
    virtual void OnRelease() {}
    virtual void OnClick() {}

    // An override calls these too.
    void OnEnable() override;
    void OnDisable() override;

    Vec2 ToLocal(Vec2 screenPoint) const;

private:
    friend class PointerRouter;

    bool Covers(Vec2 screenPoint) const;

    Vec2 m_padding{0};
};

}  // namespace zq
