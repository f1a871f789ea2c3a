/*
 * Turns the frame's input events into calls on controls, following one press from start to end.
 * Press picks the topmost control, Hold reports its drag in each frame or passes the press to a
 * surrounding scroll view, and Release or Cancel ends it through LetGo. Hover runs last, when the
 * press is settled, and other events go to the focused text field.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/scene/Input.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Panel.h"

namespace zq {
namespace {

constexpr float kDragThreshold = 12;

Ref<ScrollView> ScrollViewAround(const Ref<Control>& control) {
    const Ref<ScrollView> view = control ? control->Object().GetAbove<ScrollView>() : nullptr;
    return view && view->IsLive() ? view : nullptr;
}

}  // namespace

Ref<Control> PointerRouter::ControlAt(Vec2 screenPoint) {
    Control* topmost = nullptr;
    for (Control* control : Current().m_controls) {
        // The list is in the order of enabling, not of drawing, so every control that covers the
        // point is compared.
        if (control->Covers(screenPoint) && (!topmost || IsDrawnAfter(control->Object(), topmost->Object()))) {
            topmost = control;
        }
    }
    return topmost;
}

void PointerRouter::Route() {
    Guarded(nullptr, "the routing of input", [this] {
        // Comes before the events, so that a release in the same frame cannot click a control that
        // a new popup now covers.
        if (m_pressed && IsPressLost()) Cancel();
        for (const InputEvent& event : Input::Events()) Take(event);
        if (m_pressed) Hold();
        Hover();
    });
}

bool PointerRouter::IsPressLost() const {
    if (!m_pressed->IsLive()) return true;
    // Only a new layer, such as a popup's, takes a press away; a row or a button that slides past does not.
    const Ref<Control> topmost = ControlAt(m_pressPoint);
    // With the pressed control at depth 0, a popup at depth 1 ends the press, while another
    // control at depth 0, or none at all, leaves it alone.
    return topmost && Panel::DepthAt(topmost->Object()) > Panel::DepthAt(m_pressed->Object());
}

void PointerRouter::Take(const InputEvent& event) {
    using enum InputEvent::Kind;
    switch (event.kind) {
        case PointerMove: m_isInWindow = true; break;
        case PointerLeave: m_isInWindow = false; break;
        case PointerDown: Press(); break;
        case PointerUp: Release(); break;
        case PointerCancel: Cancel(); break;
        case Wheel:
            if (const auto view = ScrollViewAround(ControlAt(Input::PointerPosition()))) view->Turn(event.wheel);
            break;
        default:
            if (const Ref<TextField> field = TextField::Focused()) field->Take(event);
    }
}

void PointerRouter::Hover() {
    // A press keeps the pointer tracked even outside the window.
    Ref<Control> under = m_isInWindow || m_pressed ? ControlAt(Input::PointerPosition()) : nullptr;
    // During a press, nothing but the pressed control answers the pointer.
    if (Input::PointerHeld() && under != m_pressed) under = {};
    if (under == m_hovered) return;

    // Updated before any handler runs; the old control hears of leaving before the new one hears
    // of entering.
    if (const Ref<Control> left = std::exchange(m_hovered, under)) {
        left->OnPointer(false, left == m_pressed);
        left->onLeave.Run();
        if (left == m_pressed) left->onDragOut.Run();
    }
    if (under) {
        under->OnPointer(true, under == m_pressed);
        under->onEnter.Run();
        if (under == m_pressed) under->onDragOver.Run();
    }
}

void PointerRouter::Press() {
    m_isInWindow = true;
    m_pressPoint = Input::PointerPosition();
    m_pressed = ControlAt(m_pressPoint);
    // Stands before the early return, so a press on empty space takes the focus away too.
    if (m_focused && m_pressed != Ref<Control>(m_focused)) m_focused->SetFocused(false);
    if (!m_pressed) return;

    m_scrollView = m_pressed->KeepsDrags() ? nullptr : ScrollViewAround(m_pressed);
    // A press on a moving list stops it, and does not hit whatever row was passing.
    if (m_scrollView && m_scrollView->IsFlying()) m_pressed = std::exchange(m_scrollView, {});

    const Ref<Control> control = m_pressed;
    if (m_hovered && m_hovered != control) m_hovered->OnPointer(false, false);
    // Hover will then see no change, so a control that is first reached by a press does not run
    // onEnter.
    m_hovered = control;
    control->OnPointer(true, true);
    control->OnPress(m_pressPoint);
    control->onPress.Run();
}

void PointerRouter::Hold() {
    const Vec2 point = Input::PointerPosition();
    // Only movement along the view's own axis counts: 12 units leave the press with the control,
    // 13 hand it over.
    if (m_scrollView && std::abs((point - m_pressPoint)[m_scrollView->Axis()]) > kDragThreshold) {
        const Ref<Control> view = m_scrollView;
        // Clears m_scrollView as well, hence the copy above. The control runs onCancel and can no
        // longer be clicked by this press.
        Cancel();
        m_pressed = view;
        view->OnPress(m_pressPoint);
    }
    m_pressed->OnDrag(point);
}

void PointerRouter::Release() {
    // Reports the last position, and lets a swipe that began and ended within one frame still
    // reach the scroll view instead of clicking.
    if (m_pressed) Hold();
    const Ref<Control> control = LetGo();
    if (!control) return;
    // Decided before onRelease runs, since its handlers may rearrange what lies under the pointer;
    // whether the control is still live is asked afterwards.
    const bool isClick = ControlAt(Input::PointerPosition()) == control;
    control->onRelease.Run();
    if (isClick && control->IsLive()) control->Click();
}

void PointerRouter::Cancel() {
    if (const Ref<Control> control = LetGo()) control->onCancel.Run();
}

Ref<Control> PointerRouter::LetGo() {
    m_scrollView = {};
    // Forgotten before the hooks run, so one that leads back here finds no press to end twice.
    const Ref<Control> control = std::exchange(m_pressed, {});
    if (control) {
        control->OnPointer(control == m_hovered, false);
        control->OnRelease();
    }
    return control;
}

}  // namespace zq
