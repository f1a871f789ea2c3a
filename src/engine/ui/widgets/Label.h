#pragma once

#include <string>
#include <string_view>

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

    const std::string& Text() const;
    void SetText(std::string text);
    /// Shows `markup` followed by `literal`, whose brackets mean nothing: for text that a player wrote.
    /// `Text` answers the two joined.
    void SetTextWithLiteral(std::string_view markup, std::string_view literal);
    /// What is left of the text without its markup.
    std::string PlainText() const;

    int FontSize() const;
    void SetFontSize(int size);
    /// 0 for no limit.
    void SetMaxLines(int lines);
    void SetOverflow(Overflow overflow);
    void SetMarkup(bool enabled);
    void MarkChanged();

    /// The size of the text as it is drawn.
    Vec2 PrintedSize() const;
    /// False when text is cut, overflows the label or lacks a glyph.
    bool Fits() const;

    // For text fields: positions are byte offsets into the text, points are in the object's space.
    Rect CaretRect(int position) const;
    int PositionAt(Vec2 point) const;
};

}  // namespace zq
