/*
 * Gives a widget its rectangle, tint and depth, and feeds them into the walk down the tree through
 * Affect. Size fills a missing direction from NaturalSize, and both rectangles build on it.
 * ScreenRect, FinalAlpha and IsShownAt work out the Appearance from the root at each call, whereas
 * Paint is handed one.
 */
#include "engine/ui/widgets/Widget.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(Widget);

void Widget::Describe(Schema<Widget>& schema) {
    schema.Field("size", &Widget::SetSize);
    schema.Field("width", &Widget::SetWidth);
    schema.Field("height", &Widget::SetHeight);
    schema.Field("color", &Widget::m_tint);
    schema.Field("alpha", &Widget::SetAlpha);
    schema.Field("depth", &Widget::m_depth);
    schema.Field("pivot", &Widget::ReadPivot);
}

void Widget::ReadPivot(const FieldSource& source) {
    constexpr std::string_view kNames[] = {"bottom_left", "bottom",   "bottom_right", "left",     "center",
                                           "right",       "top_left", "top",          "top_right"};
    const int index = source.Choice(kNames);
    // The names run in rows of three from the bottom, and their order is what the arithmetic
    // relies on: top_left is 6, so (0, 2) * 0.5 gives (0, 1).
    m_pivot = Vec2(index % 3, index / 3) * 0.5F;
}

Vec2 Widget::Size() const {
    if (m_width && m_height) return {*m_width, *m_height};
    const Vec2 natural = NaturalSize();
    return {m_width.value_or(natural.x), m_height.value_or(natural.y)};
}

void Widget::SetSize(Vec2 size) {
    m_width = size.x;
    m_height = size.y;
}

Rect Widget::LocalRect() const {
    const Vec2 size = Size();
    // The pivot lands on the origin: 100 by 40 with pivot (0.5, 0) spans (-50, 0) to (50, 40).
    return {-size * m_pivot, size * (1.0F - m_pivot)};
}

Rect Widget::ScreenRect() const {
    return Appearance::Of(Object()).toScreen.Bounds(LocalRect());
}

float Widget::FinalAlpha() const {
    return Appearance::Of(Object()).alpha;
}

bool Widget::IsShownAt(Vec2 screenPoint) const {
    if (!IsLive()) return false;
    const Appearance appearance = Appearance::Of(Object());
    return appearance.alpha >= kFaintestAlpha && appearance.clip.rect.Contains(screenPoint);
}

void Widget::Affect(Appearance& appearance) const {
    appearance.alpha *= m_tint.a;
    appearance.depth += m_depth;
    appearance.widget = this;
}

void Widget::Paint(DrawList& list, const Appearance& appearance) const {
    // This alpha already includes the widget's own, which Affect multiplied in.
    Canvas canvas(list, appearance.toScreen, DrawingTint().WithAlpha(appearance.alpha), appearance.clip);
    Draw(canvas);
}

}  // namespace zq
