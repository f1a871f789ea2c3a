/*
 * Places an object, and sizes its widget if need be, from edges tied to a frame widget, at the
 * start and again in each late frame. Follow brings the frame's rectangle into the parent's space,
 * and FollowAxis then settles x and y separately. The edges are stored as left, bottom, right,
 * top, so an axis finds its low edge at its own index and its high edge two further on.
 */
#include "engine/ui/layout/Anchor.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {

ZQ_BEHAVIOUR(Anchor);

void Anchor::Describe(Schema<Anchor>& schema) {
    schema.Field("target", &Anchor::m_target);
    schema.Field("left", &Anchor::ReadEdge<Side::Left>);
    schema.Field("bottom", &Anchor::ReadEdge<Side::Bottom>);
    schema.Field("right", &Anchor::ReadEdge<Side::Right>);
    schema.Field("top", &Anchor::ReadEdge<Side::Top>);
}

template <Anchor::Side Which>
void Anchor::ReadEdge(const FieldSource& source) {
    Vec2 numbers;
    ReadField(source, numbers);
    // The offset is y in either form. SetOffset has to come first, as it creates the edge whose
    // fraction a list then replaces.
    SetOffset(Which, numbers.y);
    if (source.Content().IsList()) m_edges[static_cast<int>(Which)]->fraction = numbers.x;
}

void Anchor::Stretch(SceneObject& object, Ref<SceneObject> target, const Rect& offsets) {
    const Ref<Anchor> anchor = object.Get<Anchor>() ? object.Get<Anchor>() : object.Add<Anchor>();
    anchor->m_target = target;
    anchor->m_edges = {Edge{0, offsets.min.x}, Edge{0, offsets.min.y}, Edge{1, offsets.max.x}, Edge{1, offsets.max.y}};
}

void Anchor::SetOffset(Side side, float offset) {
    std::optional<Edge>& edge = m_edges[static_cast<int>(side)];
    // A fraction set earlier is kept; a new edge starts at 0 for left and bottom, and at 1 for
    // right and top.
    edge = Edge{edge ? edge->fraction : side >= Side::Right ? 1.0F : 0.0F, offset};
}

void Anchor::Follow() {
    const Ref<SceneObject> parent = Object().Parent();
    const Ref<Widget> frame = m_target ? m_target->Get<Widget>() : parent ? parent->GetAbove<Widget>() : nullptr;
    if (!frame || !parent) return;

    // Through the objects between them when it can, as the world transform is singular while a popup has no size.
    Transform fromFrame;
    if (parent->IsInside(frame->Object())) {
        for (Ref<SceneObject> between = parent; between != frame->Object(); between = between->Parent()) {
            // The inverse nearest the frame ends up rightmost and so applies first, leading down
            // from the frame to the parent.
            fromFrame = fromFrame * between->LocalTransform().Inverse();
        }
    } else {
        fromFrame = parent->WorldTransform().Inverse() * frame->Object().WorldTransform();
    }
    const Rect outer = fromFrame.Bounds(frame->LocalRect());
    FollowAxis(0, outer);
    FollowAxis(1, outer);
}

void Anchor::FollowAxis(int axis, const Rect& outer) const {
    const std::optional<Edge>& low = m_edges[axis];
    const std::optional<Edge>& high = m_edges[axis + 2];
    if (!low && !high) return;
    const auto place = [&](const Edge& edge) {
        // On a frame from 0 to 200, fraction 0.5 and offset 10 give 110.
        return Lerp(outer.min[axis], outer.max[axis], edge.fraction) + edge.offset;
    };

    const Ref<Widget> widget = Get<Widget>();
    // The size must be set before LocalRect is read below, because the position depends on the
    // widget's resulting edges.
    if (widget && low && high)
        ((*widget).*(axis == 0 ? &Widget::SetWidth : &Widget::SetHeight))(place(*high) - place(*low));
    const Rect own = widget ? widget->LocalRect() : Rect{};
    Vec3 position = Object().LocalPosition();
    // The low edge decides when both are set. If it belongs at 20 and the widget's own minimum is
    // -50, the object goes to 70.
    position[axis] = low ? place(*low) - own.min[axis] : place(*high) - own.max[axis];
    Object().SetLocalPosition(position);
}

}  // namespace zq
