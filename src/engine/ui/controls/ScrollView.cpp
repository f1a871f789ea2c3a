#include "engine/ui/controls/ScrollView.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/ui/layout/Bounds.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {
namespace {

constexpr float kUnitsPerNotch = 120;
/// The share of the speed that is left after a step of free flight, and after one beyond an end.
constexpr float kGlide = 0.955F;
constexpr float kBrake = 0.6F;
/// The share of the way to a goal that a step covers.
constexpr float kApproach = 0.2F;
/// How much of a drag beyond an end is followed.
constexpr float kStretch = 0.35F;
/// In UI units; anything less is rest.
constexpr float kRest = 0.25F;

}  // namespace

ZQ_BEHAVIOUR(ScrollView);

void ScrollView::Describe(Schema<ScrollView>& schema) {
    schema.Inherit<Control>();
    schema.Choice("start", &ScrollView::m_start, {"left", "bottom", "right", "top"});
    schema.Field("padding", &ScrollView::m_margin);
    schema.Field("content", &ScrollView::m_content);
}

Rect ScrollView::Area() const {
    return Get<Panel>()->Clip().value();
}

float ScrollView::Offset() const {
    return Get<Panel>()->ClipOffset()[Axis()];
}

void ScrollView::SetOffset(float offset) {
    Vec2 change{0};
    change[Axis()] = offset - Offset();
    Get<Panel>()->SetClipOffset(Get<Panel>()->ClipOffset() + change);
    Object().SetLocalPosition(Object().LocalPosition() - Vec3(Object().LocalTransform().Vector(change), 0));
}

ScrollView::Range ScrollView::Limits() const {
    const std::optional<Rect> content = m_content ? BoundsInParent(m_content->Object()) : BoundsOfChildren(Object());
    if (!content) return {Offset(), Offset()};

    const float reach = Area().Size()[Axis()] / 2 - m_margin;
    const Range range{content->min[Axis()] + reach, content->max[Axis()] - reach};
    if (range.low <= range.high) return range;
    return StartsLow() ? Range{range.low, range.low} : Range{range.high, range.high};
}

void ScrollView::ScrollTo(float fraction) {
    m_speed = 0;
    m_goal.reset();
    const auto [low, high] = Limits();
    SetOffset(Lerp(low, high, std::clamp(StartsLow() ? fraction : 1 - fraction, 0.0F, 1.0F)));
}

void ScrollView::CentreOn(Ref<SceneObject> row) {
    m_speed = 0;
    m_goal = Object().WorldTransform().Inverse().Point(row->WorldPosition())[Axis()];
}

void ScrollView::Turn(float notches) {
    m_speed = 0;
    m_goal = m_goal.value_or(Offset()) + notches * kUnitsPerNotch * (Axis() == 0 ? -1.0F : 1.0F);
}

void ScrollView::OnPress(Vec2 screenPoint) {
    m_grip = ToLocal(screenPoint)[Axis()];
    m_speed = 0;
    m_goal.reset();
}

void ScrollView::OnDrag(Vec2 screenPoint) {
    if (!m_grip) return;
    const auto [low, high] = Limits();
    const float wanted = Offset() + *m_grip - ToLocal(screenPoint)[Axis()];
    const float offset = Lerp(std::clamp(wanted, low, high), wanted, kStretch);
    m_speed = Lerp(m_speed, offset - Offset(), 0.5F);
    SetOffset(offset);
}

void ScrollView::OnLateFrame() {
    if (m_grip) return;
    const auto [low, high] = Limits();
    float offset = Offset() + m_speed;
    const float goal = std::clamp(m_goal.value_or(offset), low, high);

    m_speed = std::abs(m_speed) < kRest ? 0 : m_speed * (goal == offset ? kGlide : kBrake);
    const bool hasArrived = std::abs(goal - offset) < kRest;
    offset = hasArrived ? goal : Lerp(offset, goal, kApproach);
    if (m_goal) m_goal = hasArrived ? std::nullopt : std::optional(goal);
    // Limits are sums of floats that wobble in their last digit; a view at rest must not.
    if (std::abs(offset - Offset()) > 1e-2F) SetOffset(offset);
}

}  // namespace zq
