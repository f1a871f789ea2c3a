#pragma once

#include <string>
#include <string_view>

#include "engine/graphics/TextBlock.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {

/// Shaped text in any script. It is laid out again only when something about it has changed.
///
/// Markup: [RRGGBB] and [RRGGBBAA] begin a colour, [-] ends it, [s] and [/s] strike through.
class Label : public Widget {
public:
    enum class Overflow {
        /// Wraps inside the size, and makes the text smaller until it fits.
        Shrink,
        /// Wraps inside the size, and cuts what does not fit with an ellipsis.
        Clamp,
        /// The size follows the text, which wraps only at `maxWidth`. So does a label that was given no size.
        Free,
        /// Wraps at the width; the height follows the text.
        Grow,
    };

    /// A widget's fields, and: text, fontSize, align (left, center, right; by default it follows the pivot),
    /// overflow (shrink, clamp, free, grow), maxLines, maxWidth, lineSpacing, markup, outline and shadow (colours).
    static void Describe(Schema<Label>& schema);

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    /// Shows `markup` followed by `literal`, whose brackets mean nothing: for text that a player wrote.
    /// `Text` answers the two joined.
    void SetTextWithLiteral(std::string_view markup, std::string_view literal);
    /// What is left of the text without its markup.
    std::string PlainText() const { return Styled().plain; }

    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    /// 0 for no limit.
    int MaxLines() const { return m_maxLines; }
    void SetMaxLines(int lines) { m_maxLines = lines; }
    void SetOverflow(Overflow overflow) { m_overflow = overflow; }
    void SetMarkup(bool enabled);
    void MarkChanged() { m_layout.reset(); }

    Vec2 Size() const override;
    /// The size of the text as it is drawn.
    Vec2 PrintedSize() const { return Block().Size(); }
    /// False when text is cut, overflows the label or lacks a glyph.
    bool Fits() const { return Block().Fits(); }
    /// The share of its font size at which the text is drawn, below 1 when it shrinks to fit.
    float PrintedScale() const { return m_fontSize > 0 ? Block().FontSize() / static_cast<float>(m_fontSize) : 1; }

    // For text fields: positions are byte offsets into the text, points are in the object's space.
    Rect CaretRect(int position) const;
    int PositionAt(Vec2 point) const { return Block().PositionAt(point - TextOrigin()); }

private:
    enum class Align { Auto, Left, Center, Right };

    struct Layout {
        TextBlock block;
        TextFormat format;
        std::string language;
        bool hasRuns;
    };

    struct Picture {
        TexturePtr texture;
        TextPaint paint;
        float pixelScale = 0;
    };

    Vec2 NaturalSize() const override { return Block().Size(); }
    /// Text of one colour is rasterised white and tinted, so that its colour can change for free.
    bool BakesColor() const;
    Color DrawingTint() const override { return BakesColor() ? kWhite : Tint(); }
    void Draw(Canvas& canvas) const override;

    StyledText Styled() const;
    TextFormat Format() const;
    const TextBlock& Block() const;
    /// Where the block's top left lies.
    Vec2 TextOrigin() const;

    std::string m_text;
    std::size_t m_literalFrom = std::string::npos;
    int m_fontSize = 28;
    Align m_align = Align::Auto;
    Overflow m_overflow = Overflow::Shrink;
    int m_maxLines = 0;
    float m_maxWidth = 0;
    float m_lineSpacing = TextFormat{}.lineSpacing;
    bool m_hasMarkup = true;
    Color m_outline = TextPaint{}.outline;
    Color m_shadow = TextPaint{}.shadow;

    mutable std::shared_ptr<const Layout> m_layout;
    mutable Picture m_picture;
};

}  // namespace zq
