#pragma once

#include <vector>

#include "base/ProcessWide.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace zq {

class Control;
class ScrollView;
class TextField;
struct InputEvent;

/// Hands this frame's input to controls, scroll views and the focused text field.
class PointerRouter : public ProcessWide<PointerRouter> {
public:
    /// The control that a press at this point of the screen would reach; absent when there is none.
    static Ref<Control> ControlAt(Vec2 screenPoint);

    void Route();

private:
    friend Control;
    friend TextField;

    bool IsPressLost() const;
    void Take(const InputEvent& event);
    void Hover();
    void Press();
    void Hold();
    void Release();
    void Cancel();
    /// Forgets the press, and answers the control that had it.
    Ref<Control> LetGo();

    /// The live ones.
    std::vector<Control*> m_controls;
    Ref<Control> m_hovered;
    Ref<Control> m_pressed;
    /// Takes the press over once the pointer has moved far enough.
    Ref<ScrollView> m_scrollView;
    Ref<TextField> m_focused;
    Vec2 m_pressPoint{0};
    bool m_isInWindow = false;
};

}  // namespace zq
