// This program lays out a text, in the game's own context, while a thread of its own writes that text: a race of ours,
// which the thread sanitizer must report. Laying out hands Pango's font threads their work, and what those threads do
// with it is Pango's own, which must be all that the suppressions leave out: the run reports exactly one race.

#include <memory>
#include <thread>

#include <pango/pangocairo.h>

#include "engine/graphics/Fonts.h"

int main() {
    const zq::Fonts fonts;
    char text[] = "Zanquorim";
    const std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(pango_layout_new(&zq::Fonts::Context()),
                                                                         g_object_unref);
    std::thread writer([&] { text[0] = 'z'; });
    pango_layout_set_text(layout.get(), text, -1);
    writer.join();
    // Measuring lays the text out, which hands the font thread its work.
    pango_layout_get_pixel_size(layout.get(), nullptr, nullptr);
}
