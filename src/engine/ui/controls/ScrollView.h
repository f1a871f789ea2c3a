#pragma once

#include "engine/ui/controls/Control.h"

namespace zq {

class Widget;

/// Scrolls the children of the clipping panel on its object by drag, wheel and inertia. It moves the object one way
/// and the clip offset the other, so the window stands still; code may do the same by hand at any time.
/// A drag that begins on a control inside it cancels that control's press.
class ScrollView : public Control {
public:
    /// start (top, bottom, left, right: where short content and a reset rest, and so also the direction), padding,
    /// content (a child whose widget stands for the bounds of all the content).
    static void Describe(Schema<ScrollView>& schema);

    /// Stops, and goes back to the start.
    void ResetPosition() { ScrollTo(0); }
    /// Glides until that row is in the middle of the window.
    void CentreOn(Ref<SceneObject> row);
    /// Jumps to a place between the start, 0, and the other end, 1.
    void ScrollTo(float fraction);
    /// By the mouse wheel.
    void Turn(float notches);

    /// 0 for x, 1 for y.
    int Axis() const { return static_cast<int>(m_start) % 2; }
    /// Still moving fast after a fling.
    bool IsFlying() const { return std::abs(m_speed) > 4; }

private:
    enum class Side { Left, Bottom, Right, Top };

    struct Range {
        float low;
        float high;
    };

    bool StartsLow() const { return m_start < Side::Right; }
    /// The panel's clip offset along the axis.
    float Offset() const;
    void SetOffset(float offset);
    /// The offsets at which the window stays on the content.
    Range Limits() const;

    Rect Area() const override;
    bool KeepsDrags() const override { return true; }
    void OnPress(Vec2 screenPoint) override;
    void OnDrag(Vec2 screenPoint) override;
    void OnRelease() override { m_grip.reset(); }
    void OnLateFrame() override;

    Side m_start = Side::Top;
    float m_margin = 0;
    Ref<Widget> m_content;
    /// The place in the content that the pointer holds.
    std::optional<float> m_grip;
    std::optional<float> m_goal;
    /// UI units a step.
    float m_speed = 0;
};

}  // namespace zq
