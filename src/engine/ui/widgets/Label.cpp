/*
 * Lays out, measures and draws text through two caches. `Block` keeps the layout for the present
 * text, format and language, and `Draw` keeps a picture rasterised from that block. Sizes, caret
 * positions and drawing all go through `Block`, so they agree with one another. Changes that the
 * format does not show, such as new text, have to call `MarkChanged`.
 */
#include "engine/ui/widgets/Label.h"

#include "engine/graphics/Fonts.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Screen.h"

namespace zq {

ZQ_BEHAVIOUR(Label);

void Label::Describe(Schema<Label>& schema) {
    schema.Inherit<Widget>();
    schema.Field("text", &Label::SetText);
    schema.Field("fontSize", &Label::m_fontSize);
    schema.Choice("align", &Label::m_align, {"auto", "left", "center", "right"});
    schema.Choice("overflow", &Label::m_overflow, {"shrink", "clamp", "free", "grow"});
    schema.Field("maxLines", &Label::m_maxLines);
    schema.Field("maxWidth", &Label::m_maxWidth);
    schema.Field("lineSpacing", &Label::m_lineSpacing);
    schema.Field("markup", &Label::m_hasMarkup);
    schema.Field("outline", &Label::m_outline);
    schema.Field("shadow", &Label::m_shadow);
}

void Label::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    // Ends any literal tail left by `SetTextWithLiteral`, so markup counts in the whole of the new
    // text.
    m_literalFrom = std::string::npos;
    MarkChanged();
}

void Label::SetTextWithLiteral(std::string_view markup, std::string_view literal) {
    m_text = std::string(markup).append(literal);
    m_literalFrom = markup.size();
    MarkChanged();
}

void Label::SetMarkup(bool enabled) {
    m_hasMarkup = enabled;
    MarkChanged();
}

StyledText Label::Styled() const {
    // With markup off, the literal part begins at byte 0 and covers everything.
    return StyledText::Parse(m_text, m_hasMarkup ? m_literalFrom : 0);
}

TextFormat Label::Format() const {
    TextFormat format{static_cast<float>(std::max(m_fontSize, 1)), std::max(m_lineSpacing, 0.5F)};
    // Auto rounds twice the pivot: 0.5 gives 1, the same number as `Center`, which is 2 in
    // `Align`, less one. The order of the enumerators matters here.
    format.align =
        static_cast<TextAlign>(m_align == Align::Auto ? RoundToInt(Pivot().x * 2) : static_cast<int>(m_align) - 1);
    format.maxLines = m_maxLines;
    // A free label ignores a given width and wraps only at its maximum. The height is bounded only
    // for the styles that shrink or cut.
    format.bounds.x = m_overflow == Overflow::Free ? m_maxWidth : GivenWidth().value_or(m_maxWidth);
    if (m_overflow == Overflow::Shrink || m_overflow == Overflow::Clamp) format.bounds.y = GivenHeight().value_or(0);
    format.shrinks = m_overflow == Overflow::Shrink;
    return format;
}

const TextBlock& Label::Block() const {
    const TextFormat format = Format();
    // Comparing formats is why setters such as `SetFontSize` need not mark a change. The returned
    // reference holds only until the next new layout.
    if (!m_layout || m_layout->format != format || m_layout->language != Fonts::Language()) {
        const StyledText text = Styled();
        m_layout = std::make_shared<const Layout>(
            Layout{TextBlock(text, format), format, Fonts::Language(), !text.runs.empty()});
        // The picture shows the old block. Its scale returns to 0, which makes `Draw` rasterise
        // again.
        m_picture = {};
    }
    return m_layout->block;
}

Vec2 Label::Size() const {
    if (m_overflow == Overflow::Free) return NaturalSize();
    const Vec2 size = Widget::Size();
    return {size.x, m_overflow == Overflow::Grow ? NaturalSize().y : size.y};
}

Vec2 Label::TextOrigin() const {
    const Rect rect = LocalRect();
    // `Block` must come before `m_layout` is read, since it may create or replace it.
    const Vec2 size = Block().Size();
    // Turns left, center and right into 0, 0.5 and 1 of the spare width: text 80 wide, centred in
    // 200, starts 60 from the left edge.
    const Vec2 side{static_cast<float>(m_layout->format.align) / 2, Pivot().y};
    return rect.min + (rect.Size() - size) * side + Vec2(0, size.y);
}

Rect Label::CaretRect(int position) const {
    const Rect caret = Block().CaretRect(position);
    return {caret.min + TextOrigin(), caret.max + TextOrigin()};
}

bool Label::BakesColor() const {
    // Called for its effect: it makes `m_layout` present and current.
    Block();
    return m_layout->hasRuns || m_outline.a > 0 || m_shadow.a > 0;
}

void Label::Draw(Canvas& canvas) const {
    if (m_text.empty()) return;
    const TextBlock& block = Block();
    const float pixelScale = Screen::PixelScale();
    const Rect picture = block.PictureRect(pixelScale);
    const Rect rect{picture.min + TextOrigin(), picture.max + TextOrigin()};
    // Leaves before rasterising, so a label out of view costs no new picture.
    if (!canvas.Shows(rect)) return;

    // A baked tint goes into the pixels and `DrawingTint` then answers white, so the colour is not
    // applied twice. Otherwise the paint stays white, and a new tint keeps the picture.
    const TextPaint paint{BakesColor() ? Tint().WithAlpha(1) : kWhite, m_outline, m_shadow};
    if (m_picture.pixelScale != pixelScale || m_picture.paint != paint) {
        m_picture = {block.Rasterise(paint, pixelScale), paint, pixelScale};
    }
    if (!m_picture.texture) return;
    canvas.SnapToPixel(rect.min);
    canvas.Quad(m_picture.texture, rect, {Vec2(0), Vec2(1)});
}

}  // namespace zq
