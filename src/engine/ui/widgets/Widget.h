#pragma once

#include <optional>

#include "engine/ui/widgets/Visual.h"

namespace zq {

/// A rectangle in its object's space, and the base of everything that is drawn, on the board as in the menus.
/// By itself it draws nothing, and serves as a frame for anchors, an area for presses or a group to fade.
///
/// An object carries one widget at most. Depth adds up and alpha multiplies from widget to widget down the tree.
/// Within a layer, widgets are drawn by rising depth, equal depths in tree order. Disabling one hides only itself.
class Widget : public Visual {
public:
    /// size, width, height, color, alpha, depth, and pivot: center, left, right, top, bottom, top_left and so on.
    static void Describe(Schema<Widget>& schema);

    /// Anything fainter is neither drawn nor pressed.
    static constexpr float kFaintestAlpha = 0.002F;

    /// In a direction in which it was given no size, that of what it shows.
    virtual Vec2 Size() const;
    void SetSize(Vec2 size);
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    void SetWidth(float width) { m_width = width; }
    void SetHeight(float height) { m_height = height; }
    void UseNativeSize() { SetSize(NaturalSize()); }

    /// The point of the rectangle that lies on the object's origin, from (0, 0) at its bottom left to (1, 1).
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot) { m_pivot = pivot; }
    Rect LocalRect() const;
    /// The bounds in screen units.
    Rect ScreenRect() const;

    Color Tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }
    float Alpha() const { return m_tint.a; }
    void SetAlpha(float alpha) { m_tint.a = alpha; }
    /// With the alpha of every widget and panel above it.
    float FinalAlpha() const;

    int Depth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }

    /// Live, not faded out, and with that point of the screen inside every clipping panel above it.
    bool IsShownAt(Vec2 screenPoint) const;

    void Paint(DrawList& list, const Appearance& appearance) const;

protected:
    virtual Vec2 NaturalSize() const { return Vec2(0); }
    virtual Color DrawingTint() const { return m_tint; }
    virtual void Draw(Canvas& /*canvas*/) const {}

    std::optional<float> GivenWidth() const { return m_width; }
    std::optional<float> GivenHeight() const { return m_height; }

private:
    void Affect(Appearance& appearance) const final;
    void ReadPivot(const FieldSource& source);

    std::optional<float> m_width;
    std::optional<float> m_height;
    Vec2 m_pivot{0.5F};
    Color m_tint;
    int m_depth = 0;
};

}  // namespace zq
