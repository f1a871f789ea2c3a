/*
 * Lays text out with Pango, keeps it within its bounds, and paints it with Cairo into a bitmap
 * that becomes a texture. The constructor does all the layout in a fixed order: set the text,
 * shape it at a font size, shrink or cut what goes over, then record where each line stands. The
 * public methods read that result without changing it. Pango counts y downwards in units of its
 * own, so lengths pass through the two converters and the rectangles handed out have their y
 * turned round.
 */
#include "engine/graphics/TextBlock.h"

#include <algorithm>
#include <limits>

#include <pango/pangocairo.h>

#include "base/Numbers.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Fonts.h"

namespace zq {
namespace {

using Attributes = std::unique_ptr<PangoAttrList, decltype(&pango_attr_list_unref)>;

// In font sizes.
/// Puts the middle of digits and capitals on the middle of the line.
constexpr float kBaselineBelowMiddle = 0.36F;
// The stroke is centred on the glyph's edge, so half of it shows outside: 4 units at a font size
// of 50. The text painted last covers the inner half.
constexpr float kOutlineWidth = 0.16F;
constexpr float kShadowDrop = 0.07F;
/// A thin space's.
constexpr float kNarrowSpaceWidth = 0.2F;

// Of the format's font size; `Shrink` goes no lower.
constexpr float kSmallestShare = 0.5F;
constexpr float kShrinkStep = 0.95F;
// Added to the wrapping width and to both checks against the bounds alike, so that a rounding
// error does not wrap or cut a text that just fits.
constexpr float kSlack = 0.5F;
constexpr float kLongestPictureSide = 4096;

float FromPango(int units) {
    return static_cast<float>(units) / PANGO_SCALE;
}

int ToPango(float units) {
    return RoundToInt(units * PANGO_SCALE);
}

// The range is in bytes and excludes `end`. The list takes ownership of the attribute, so the
// caller must not free it.
void Insert(PangoAttrList& list, PangoAttribute* attribute, std::size_t first, std::size_t end) {
    attribute->start_index = static_cast<guint>(first);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(&list, attribute);
}

// A run ends where the next one starts, so the runs must be in order: starts of 0 and 5 in a text
// of 9 bytes give 0 to 5 and 5 to 9.
void AddRuns(PangoAttrList& list, const StyledText& text) {
    // Channels must lie between 0 and 1, or they overflow 16 bits. 0.5 becomes 32767.
    const auto wide = [](float channel) { return static_cast<guint16>(channel * 0xFFFF); };
    for (std::size_t index = 0; index < text.runs.size(); ++index) {
        const auto& [first, color, isStruck] = text.runs[index];
        const std::size_t end = index + 1 < text.runs.size() ? text.runs[index + 1].first : text.plain.size();
        if (isStruck) Insert(list, pango_attr_strikethrough_new(TRUE), first, end);
        // Without a colour of its own, a run is drawn in the source colour that `Rasterise` sets.
        if (!color) continue;
        Insert(list, pango_attr_foreground_new(wide(color->r), wide(color->g), wide(color->b)), first, end);
        // Pango takes an alpha of 0 for none set, which would draw the run opaque.
        Insert(list, pango_attr_foreground_alpha_new(std::max<guint16>(wide(color->a), 1)), first, end);
    }
}

/// Korean has blanks between its words, but Pango would break it after any syllable.
void KeepKoreanWordsWhole(PangoAttrList& list, const std::string& text) {
    const auto isSyllable = [](const char* at) {
        return g_unichar_get_script(g_utf8_get_char(at)) == G_UNICODE_SCRIPT_HANGUL;
    };
    // Each turn moves on by a whole stretch of Hangul or by one other character, so the walk ends.
    for (const char* at = text.c_str(); *at;) {
        const char* end = at;
        while (*end && isSyllable(end)) end = g_utf8_next_char(end);
        if (end != at) Insert(list, pango_attr_allow_breaks_new(FALSE), at - text.c_str(), end - text.c_str());
        at = end != at ? end : g_utf8_next_char(at);
    }
}

/// French groups digits with a narrow no-break space. The fonts of figures lack it, and it is drawn as half of their
/// space, which between digits reads as none; so it takes a thin space's width, whatever font it falls to.
void WidenNarrowSpaces(PangoAttrList& list, const std::string& text, float fontSize) {
    constexpr std::string_view kNarrowSpace = "\u202f";
    // The empty ink draws nothing; the logical width moves the pen on, by 6 units at a font size
    // of 30.
    const PangoRectangle ink{};
    const PangoRectangle logical{0, 0, ToPango(fontSize * kNarrowSpaceWidth), 0};
    for (std::size_t at = text.find(kNarrowSpace); at != std::string::npos; at = text.find(kNarrowSpace, at + 1))
        Insert(list, pango_attr_shape_new(&ink, &logical), at, at + kNarrowSpace.size());
}

/// A cut text ends in an ellipsis, which may stand where a narrow space did.
void KeepNarrowSpacesBefore(PangoLayout& layout, std::size_t end) {
    // The list that the layout returns stays the layout's, so a copy is filtered and then set in
    // its place.
    const Attributes attributes(pango_attr_list_copy(pango_layout_get_attributes(&layout)), pango_attr_list_unref);
    const auto isAfter = [](PangoAttribute* attribute, gpointer limit) -> gboolean {
        // The ellipsis begins at the limit itself, so a shape that starts exactly there must go
        // too, or it would replace the ellipsis with a blank.
        return attribute->klass->type == PANGO_ATTR_SHAPE &&
               attribute->start_index >= *static_cast<std::size_t*>(limit);
    };
    // The filter moves the matches into a new list, which must be released, or returns null when
    // there are none.
    if (PangoAttrList* dropped = pango_attr_list_filter(attributes.get(), isAfter, &end))
        pango_attr_list_unref(dropped);
    pango_layout_set_attributes(&layout, attributes.get());
}

/// Pango hangs the runs of a line on the baseline of its first script, which lifts other scripts beside Korean.
void LevelRuns(PangoLayoutLine& line) {
    for (const GSList* link = line.runs; link; link = link->next)
        static_cast<PangoLayoutRun*>(link->data)->y_offset = 0;
}

void SetSource(cairo_t* cairo, Color color) {
    cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a);
}

}  // namespace

TextBlock::TextBlock(const StyledText& text, const TextFormat& format)
    : m_format(format), m_text(text), m_layout(pango_layout_new(&Fonts::Context()), g_object_unref) {
    // Passing the text unchanged keeps Pango's byte indices equal to those of the runs.
    pango_layout_set_text(m_layout.get(), text.plain.data(), static_cast<int>(text.plain.size()));
    if (format.bounds.x > 0) pango_layout_set_width(m_layout.get(), ToPango(format.bounds.x + kSlack));

    // A text that may shrink is first tried with its words whole, so that a word too long for the
    // line shows up as too wide instead of being broken at once.
    Shape(format.fontSize, !format.shrinks);
    if (format.shrinks) Shrink();
    if (!IsWithinBounds()) Cut();
    PlaceLines();
}

// Builds the whole attribute list anew, because the narrow spaces depend on the font size as well;
// setting it replaces the list of the previous attempt.
void TextBlock::Shape(float fontSize, bool mayBreakWords) {
    m_fontSize = fontSize;
    const Attributes attributes(pango_attr_list_new(), pango_attr_list_unref);
    // These two get no range and so cover the whole text, including the ellipsis that `Cut` may
    // add.
    pango_attr_list_insert(attributes.get(), pango_attr_size_new_absolute(std::max(ToPango(fontSize), 1)));
    pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(FALSE));
    AddRuns(*attributes, m_text);
    WidenNarrowSpaces(*attributes, m_text.plain, fontSize);
    if (m_format.bounds.x > 0) KeepKoreanWordsWhole(*attributes, m_text.plain);
    pango_layout_set_attributes(m_layout.get(), attributes.get());
    // Breaking by character is a last resort even where allowed. Where it is not, a long word
    // sticks out of the width, which `IsWithinBounds` detects.
    pango_layout_set_wrap(m_layout.get(), mayBreakWords ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
}

// A height of 100 at font size 28 and spacing 1.25 gives (100 + 0.5 - 28) / 35 + 1 = 3.07, so
// three lines, which need 28 + 2 * 35 = 98. The result can be 0 when the height is too small for
// one line; `Cut` still keeps one.
int TextBlock::MostLines() const {
    int most = m_format.maxLines > 0 ? m_format.maxLines : std::numeric_limits<int>::max();
    // The first line needs no room for the spacing.
    if (m_format.bounds.y > 0)
        most = std::min(most, FloorToInt((m_format.bounds.y + kSlack - m_fontSize) / LineHeight() + 1));
    return most;
}

bool TextBlock::IsWithinBounds() const {
    if (pango_layout_get_line_count(m_layout.get()) > MostLines()) return false;
    int width = 0;
    pango_layout_get_size(m_layout.get(), &width, nullptr);
    return m_format.bounds.x <= 0 || FromPango(width) <= m_format.bounds.x + kSlack;
}

// From 28 the sizes go 26, 24, 22 and on down to 14; 13 would be less than half. Words stay whole
// until the smallest size has failed too, and the constructor then checks once more whether to
// cut.
void TextBlock::Shrink() {
    // Whole sizes, so that few fonts are ever made.
    while (!IsWithinBounds() && std::floor(m_fontSize * kShrinkStep) >= m_format.fontSize * kSmallestShare) {
        Shape(std::floor(m_fontSize * kShrinkStep), false);
    }
    if (!IsWithinBounds()) Shape(m_fontSize, true);
}

void TextBlock::Cut() {
    // Set even if no line is dropped below, as when a single line is too tall, so that `Fits`
    // still answers false.
    m_isCut = true;
    const int kept = std::max(MostLines(), 1);
    if (pango_layout_get_line_count(m_layout.get()) <= kept) return;

    // Drops characters from the last line that is kept until an ellipsis fits behind them.
    const PangoLayoutLine* last = pango_layout_get_line_readonly(m_layout.get(), kept - 1);
    // Points into the block's own text, since the layout's is replaced in each turn of the loop.
    // `last` dies with the first replacement and is read before it.
    const char* const start = m_text.plain.c_str();
    const char* const lineStart = start + last->start_index;
    // Steps back by whole UTF-8 characters: "Hello…", then "Hell…". It gives up at the start of
    // the line, leaving the ellipsis alone there even if that does not fit.
    for (const char* end = lineStart + last->length;; end = g_utf8_prev_char(end)) {
        pango_layout_set_text(m_layout.get(), (std::string(start, end) + "…").c_str(), -1);
        // Replacing the text keeps the attributes, so shapes behind the cut must be taken out. As
        // `end` only moves back, none is needed again.
        KeepNarrowSpacesBefore(*m_layout, static_cast<std::size_t>(end - start));
        if (end == lineStart || pango_layout_get_line_count(m_layout.get()) <= kept) return;
    }
}

void TextBlock::PlaceLines() {
    std::vector<PangoRectangle> inks;
    for (const GSList* link = pango_layout_get_lines_readonly(m_layout.get()); link; link = link->next) {
        // Comes before measuring, since the offsets move the ink. The change lives in the layout's
        // current lines, so nothing may make Pango lay the text out again afterwards.
        LevelRuns(*static_cast<PangoLayoutLine*>(link->data));
        PangoRectangle logical;
        pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(link->data), &inks.emplace_back(), &logical);
        // The count of lines so far is this line's index. At font size 28 and spacing 1.25 the
        // second line has its middle at 1.5 * 35 = 52.5 and its baseline at 62.58.
        const float middle = (static_cast<float>(m_lines.size()) + 0.5F) * LineHeight();
        m_lines.push_back({{0, middle + m_fontSize * kBaselineBelowMiddle}, FromPango(logical.width)});
        m_size = {std::max(m_size.x, m_lines.back().width), m_size.y + LineHeight()};
    }

    m_ink = {Vec2(0), m_size};
    // Needs a second pass, because a line's place depends on the width of the widest.
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        Line& line = m_lines[index];
        // Lines that read from the right start there.
        const bool readsFromRight = pango_layout_line_get_resolved_direction(pango_layout_get_line_readonly(
                                        m_layout.get(), static_cast<int>(index))) == PANGO_DIRECTION_RTL;
        const TextAlign align = readsFromRight && m_format.align == TextAlign::Left ? TextAlign::Right : m_format.align;
        // Relies on the enum's order, Left 0, Center 1, Right 2: a line of 60 in a width of 100
        // starts at 0, 20 or 40.
        line.origin.x = (m_size.x - line.width) * static_cast<float>(align) / 2;
        const Vec2 corner = line.origin + Vec2(FromPango(inks[index].x), FromPango(inks[index].y));
        m_ink = m_ink.Joined({corner, corner + Vec2(FromPango(inks[index].width), FromPango(inks[index].height))});
    }
}

bool TextBlock::Fits() const {
    return !m_isCut && pango_layout_get_unknown_glyphs_count(m_layout.get()) == 0;
}

Rect TextBlock::PictureRect(float pixelScale) const {
    // Half the outline lies outside the glyph and the shadow drops further; the extra unit leaves
    // room for soft edges.
    const float margin = m_fontSize * (kOutlineWidth / 2 + kShadowDrop) + 1;
    const auto outwards = [&](float edge) {
        // Rounds away from the text to whole pixels, so the bitmap's size comes out whole. The cap
        // leaves 128 pixels of the longest side for the margin at the opposite edge.
        return std::min(std::ceil((edge + margin) * pixelScale), kLongestPictureSide - 128) / pixelScale;
    };
    return {{-outwards(-m_ink.min.x), -outwards(m_ink.max.y)}, {outwards(m_ink.max.x), outwards(-m_ink.min.y)}};
}

TexturePtr TextBlock::Rasterise(const TextPaint& paint, float pixelScale) const {
    if (m_text.plain.empty()) return nullptr;
    const Rect rect = PictureRect(pixelScale);
    Bitmap bitmap(RoundToInt(rect.Size().x * pixelScale), RoundToInt(rect.Size().y * pixelScale));
    {
        // Cairo draws straight into the bitmap's memory. The enclosing block destroys the context
        // and the surface, which finishes the drawing, before the bitmap is moved away.
        const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()),
                                                CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4),
            cairo_surface_destroy);
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> owner(cairo_create(surface.get()), cairo_destroy);
        cairo_t* cairo = owner.get();
        cairo_scale(cairo, pixelScale, pixelScale);
        // Brings the picture's top left to pixel (0, 0). It follows the scaling, so it counts in
        // text units; the top is `max.y` because the rectangle has y up.
        cairo_translate(cairo, -rect.min.x, rect.max.y);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cairo, m_fontSize * kOutlineWidth);

        const auto eachLine = [&](float drop, void (*draw)(cairo_t*, PangoLayoutLine*)) {
            for (int index = 0; const Line& line : m_lines) {
                // A baseline on a pixel's edge keeps the letters crisp.
                cairo_move_to(cairo, line.origin.x, std::round((line.origin.y + drop) * pixelScale) / pixelScale);
                draw(cairo, pango_layout_get_line_readonly(m_layout.get(), index++));
            }
        };
        // Gathers the paths of all lines and paints them at once, so that a translucent colour
        // does not darken where glyphs overlap. With an outline the shadow is stroked as well, to
        // match the outlined shape.
        const auto underlay = [&](Color color, float drop) {
            if (color.a <= 0) return;
            SetSource(cairo, color);
            eachLine(drop, pango_cairo_layout_line_path);
            (paint.outline.a > 0 ? cairo_stroke : cairo_fill)(cairo);
        };
        underlay(paint.shadow, m_fontSize * kShadowDrop);
        underlay(paint.outline, 0);
        SetSource(cairo, paint.color);
        eachLine(0, pango_cairo_show_layout_line);
    }
    return Texture::FromBitmap(std::move(bitmap));
}

Rect TextBlock::CaretRect(int position) const {
    // Measured on the layout's text, which differs from the plain text once it has been cut.
    const auto length = static_cast<int>(std::string_view(pango_layout_get_text(m_layout.get())).size());
    int line = 0;
    int x = 0;
    pango_layout_index_to_line_x(m_layout.get(), std::clamp(position, 0, length), FALSE, &line, &x);
    // Pango puts the end of a line at its right, even of one that reads from there.
    PangoLayoutLine* own = pango_layout_get_line_readonly(m_layout.get(), line);
    if (position >= own->start_index + own->length &&
        pango_layout_line_get_resolved_direction(own) == PANGO_DIRECTION_RTL) {
        x = 0;
    }
    // The caret has no width and spans the line's full height: at a line height of 35, the second
    // line's runs from y -70 to -35.
    const Vec2 top{m_lines.at(line).origin.x + FromPango(x), -static_cast<float>(line) * LineHeight()};
    return {top - Vec2(0, LineHeight()), top};
}

int TextBlock::PositionAt(Vec2 point) const {
    // A point above the text takes the first line and one below it the last.
    const int line = std::clamp(FloorToInt(-point.y / LineHeight()), 0, static_cast<int>(m_lines.size()) - 1);
    int index = 0;
    int trailing = 0;
    pango_layout_line_x_to_index(pango_layout_get_line_readonly(m_layout.get(), line),
                                 ToPango(point.x - m_lines[line].origin.x), &index, &trailing);
    const char* text = pango_layout_get_text(m_layout.get());
    // `trailing` counts characters, not bytes: 0 in the leading half of a cluster, otherwise as
    // many as it takes to get past it.
    return static_cast<int>(g_utf8_offset_to_pointer(text + index, trailing) - text);
}

}  // namespace zq
