#pragma once

#include "base/ProcessWide.h"
#include "engine/scene/Math.h"

namespace zq {

inline constexpr float kUiUnitsPerWorldUnit = 128;

/// The screen that the game is told about, whatever the window's real size. Its origin is the bottom left.
class Screen : public ProcessWide<Screen> {
public:
    static constexpr int kReferenceWidth = 720;
    static constexpr int kReferenceHeight = 1280;

    static int Width() { return kReferenceWidth; }
    static int Height() { return Current().m_height; }
    static Vec2 Size() { return {Width(), Height()}; }
    /// For a phone taller than the reference.
    static void SetHeight(int height) { Current().m_height = height > kReferenceHeight ? height : kReferenceHeight; }

    /// Real pixels to a screen unit. It decides how finely art and text are rasterised, never where they stand.
    static float PixelScale() { return Current().m_pixelScale; }
    static void SetPixelScale(float scale) { Current().m_pixelScale = scale; }

private:
    int m_height = kReferenceHeight;
    float m_pixelScale = 1;
};

}  // namespace zq
