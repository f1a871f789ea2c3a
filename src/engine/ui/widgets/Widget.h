#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// A rectangle in its object's space, and the base of everything that is drawn, on the board as in the menus.
/// By itself it draws nothing, and serves as a frame for anchors, an area for presses or a group to fade.
///
/// An object carries one widget at most. Depth adds up and alpha multiplies from widget to widget down the tree.
/// Within a layer, widgets are drawn by rising depth, equal depths in tree order. Disabling one hides only itself.
class Widget : public Behaviour {
public:
    /// size, width, height, color, alpha, depth, and pivot: center, left, right, top, bottom, top_left and so on.
    static void Describe(Schema<Widget>& schema);

    Vec2 Size() const;
    void SetSize(Vec2 size);
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    void SetWidth(float width);
    void SetHeight(float height);

    /// The point of the rectangle that lies on the object's origin, from (0, 0) at its bottom left to (1, 1).
    Vec2 Pivot() const;
    void SetPivot(Vec2 pivot);
    Rect LocalRect() const;
    /// The bounds in screen units.
    Rect ScreenRect() const;

    Color Tint() const;
    void SetTint(Color tint);
    float Alpha() const { return Tint().a; }
    void SetAlpha(float alpha) { SetTint(Tint().WithAlpha(alpha)); }
    /// With the alpha of every widget and panel above it.
    float FinalAlpha() const;

    int Depth() const;
    void SetDepth(int depth);

    /// Live, not faded out, and with that point of the screen inside every clipping panel above it.
    bool IsShownAt(Vec2 screenPoint) const;
    bool IsDrawnAfter(const Widget& other) const;
};

}  // namespace zq
