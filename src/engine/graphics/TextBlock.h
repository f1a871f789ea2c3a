#pragma once

#include <memory>

#include "engine/graphics/StyledText.h"
#include "engine/graphics/Texture.h"

struct _PangoLayout;

namespace zq {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    float fontSize = 28;
    /// The distance between baselines, in font sizes.
    float lineSpacing = 1.25F;
    TextAlign align = TextAlign::Center;
    /// Lines wrap at the width. 0 leaves a direction unbounded.
    Vec2 bounds{0};
    int maxLines = 0;
    /// Text that is too large for its bounds is made smaller before it is cut.
    bool shrinks = false;

    bool operator==(const TextFormat&) const = default;
};

struct TextPaint {
    Color color;
    Color outline{0, 0, 0, 0};
    Color shadow{0, 0, 0, 0};

    bool operator==(const TextPaint&) const = default;
};

/// Text that has been shaped and broken into lines. Its space has the origin at the top left of the text, y up.
///
/// Lines are spaced by the font size alone, whichever fallback fonts they use, so a text takes the same room and sits
/// at the same height in every script.
class TextBlock {
public:
    TextBlock(const StyledText& text, const TextFormat& format);

    Vec2 Size() const { return m_size; }
    /// At which the text is drawn: below the format's when it shrinks to fit.
    float FontSize() const { return m_fontSize; }
    /// False when text is cut or lacks a glyph.
    bool Fits() const;

    /// The room that the picture takes: the glyphs with their outline and shadow.
    Rect PictureRect(float pixelScale) const;
    /// Null for blank text.
    TexturePtr Rasterise(const TextPaint& paint, float pixelScale) const;

    // Positions are byte offsets into the plain text.
    Rect CaretRect(int position) const;
    int PositionAt(Vec2 point) const;

private:
    struct Line {
        /// Of its start on the baseline, y down.
        Vec2 origin;
        float width;
    };

    void Shape(float fontSize, bool mayBreakWords);
    bool IsWithinBounds() const;
    void Shrink();
    void Cut();
    void PlaceLines();
    int MostLines() const;
    float LineHeight() const { return m_fontSize * m_format.lineSpacing; }

    TextFormat m_format;
    StyledText m_text;
    std::shared_ptr<_PangoLayout> m_layout;
    float m_fontSize = 0;
    bool m_isCut = false;
    std::vector<Line> m_lines;
    Vec2 m_size{0};
    /// y down.
    Rect m_ink;
};

}  // namespace zq
