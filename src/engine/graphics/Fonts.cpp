#include "engine/graphics/Fonts.h"

#include <fmt/core.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include "base/Text.h"

namespace zq {
namespace {

std::string_view CjkVariant(std::string_view language) {
    if (language == "ja") return "JP";
    if (language == "zh-tw") return "TC";
    return language.starts_with("zh") ? "SC" : "KR";
}

/// Every family is named, or whatever else the machine has would win. But not the emoji font: Pango finds that by
/// itself, and in this list it would come first and draw all digits.
std::string Families(std::string_view language) {
    return fmt::format("Quicksand,Noto Sans,Noto Sans Arabic,Noto Sans Thai,Noto Sans CJK {},Noto Sans Symbols2",
                       CjkVariant(language));
}

}  // namespace

void Fonts::SetLanguage(std::string_view tag) {
    std::string language = Replace(ToLower(tag), "_", "-");
    if (language == Language()) return;
    Current().m_language = std::move(language);
    Current().m_context.reset();
}

PangoContext& Fonts::Context() {
    std::shared_ptr<PangoContext>& context = Current().m_context;
    if (context) return *context;

    // Left to itself, the font map would read the fonts' configuration on a thread of its own, while this one goes on
    // to use it.
    FcInit();
    context.reset(pango_font_map_create_context(pango_cairo_font_map_get_default()), g_object_unref);
    pango_context_set_language(context.get(), pango_language_from_string(Language().c_str()));

    // Without hinting, text is laid out the same at every size of the window.
    const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
        cairo_font_options_create(), cairo_font_options_destroy);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context.get(), options.get());
    pango_context_set_round_glyph_positions(context.get(), FALSE);

    const std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font(
        pango_font_description_new(), pango_font_description_free);
    pango_font_description_set_family(font.get(), Families(Language()).c_str());
    pango_font_description_set_weight(font.get(), PANGO_WEIGHT_BOLD);
    pango_context_set_font_description(context.get(), font.get());
    return *context;
}

}  // namespace zq
