/*
 * Renders SVG drawings to PNG files at single and double scale, either one by one as textures or
 * packed into the pages of an atlas. PlanArt only queues jobs; the rendering happens when a job
 * calls RenderTexture or MakeAtlas. For an atlas, Svg loads and measures each drawing, Arrange
 * gives it a place, and RenderPage paints each page twice from that one layout. Sizes and places
 * are in reference pixels throughout, and are multiplied by the scale only when painting.
 */
#include "pack/Art.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include "base/Numbers.h"
#include "pack/Packers.h"

namespace zq::pack {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Cairo = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// In reference pixels, so a page at double scale may reach 4096 real ones.
constexpr int kLongestSide = 2048;
/// Around each picture of a page, filled with copies of its edge.
constexpr int kMargin = 1;

Surface NewSurface(int width, int height) {
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

std::string ToPng(const Surface& surface) {
    // Cairo calls this for each piece of the file. It captures nothing, as it must convert to a
    // plain function pointer, and so gets the string through the closure argument.
    const auto append = [](void* png, const unsigned char* bytes, unsigned count) {
        static_cast<std::string*>(png)->append(reinterpret_cast<const char*>(bytes), count);
        return CAIRO_STATUS_SUCCESS;
    };
    std::string png;
    cairo_surface_write_to_png_stream(surface.get(), append, &png);
    return png;
}

class Svg {
public:
    explicit Svg(const Drawing& drawing)
        : width(drawing.width), height(drawing.height), m_name(drawing.name, drawing.svg.Where()) {
        const std::string& text = drawing.svg.Text();
        GError* error = nullptr;
        m_handle.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
        Check(error);

        double ownWidth = 0;
        double ownHeight = 0;
        // The drawing's own size wins, and the SVG is asked only if the width is 0. If it cannot
        // tell its size in pixels either, the width stays 0 and is refused below.
        if (width == 0 && rsvg_handle_get_intrinsic_size_in_pixels(m_handle.get(), &ownWidth, &ownHeight)) {
            width = RoundToInt(ownWidth);
            height = RoundToInt(ownHeight);
        }
        // Leaves room for both margins, so the largest side is 2046. Arrange relies on this: its
        // widest picture must not exceed the longest side, or the bounds of its clamp would cross.
        if (std::min(width, height) < 1 || std::max(width, height) > kLongestSide - 2 * kMargin) {
            throw ContentError(m_name, "this picture has no size, or too large a one");
        }
    }

    Surface Render(int scale) const {
        Surface surface = NewSurface(width * scale, height * scale);
        const Cairo cairo(cairo_create(surface.get()), cairo_destroy);
        // Scales the vectors rather than finished pixels, so the double size is drawn with real
        // detail. The viewport therefore stays in reference pixels.
        cairo_scale(cairo.get(), scale, scale);
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        GError* error = nullptr;
        rsvg_handle_render_document(m_handle.get(), cairo.get(), &viewport, &error);
        Check(error);
        return surface;
    }

    int width;
    int height;

private:
    void Check(GError* error) const {
        // Takes ownership first, so the error is freed even when the line below throws.
        const std::unique_ptr<GError, decltype(&g_error_free)> owner(error, g_error_free);
        if (error) throw ContentError(m_name, fmt::format("bad SVG ({})", error->message));
    }

    // Carries the place of the SVG in its source, for the errors thrown here.
    Value m_name;
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> m_handle{nullptr, g_object_unref};
};

/// Fills shelves with the tallest pictures first, on pages that come out roughly square.
PackedPages Arrange(const std::vector<Svg>& pictures) {
    double area = 0;
    int widest = 0;
    for (const Svg& picture : pictures) {
        area += (picture.width + 2 * kMargin) * (picture.height + 2 * kMargin);
        widest = std::max(widest, picture.width + 2 * kMargin);
    }
    // A little wider than a square of the same area, to allow for gaps. Four pictures of 98 by 98
    // take 100 by 100 each with margins, so the page may be about 220 wide and holds two to a
    // shelf.
    const int pageWidth = std::clamp(CeilToInt(std::sqrt(area) * 1.1), widest, kLongestSide);

    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so pictures of equal height keep the order of the drawings.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        return pictures[left].height > pictures[right].height;
    });

    // Starts with one blank page, so that `pages.back()` is valid from the start, even when there
    // are no pictures.
    PackedPages packed{std::vector<PackedPages::Place>(pictures.size()), {{}}};
    int x = 0;
    int shelf = 0;
    for (const std::size_t index : order) {
        const int width = pictures[index].width + 2 * kMargin;
        const int height = pictures[index].height + 2 * kMargin;
        if (x + width > pageWidth) {
            // The first picture on a shelf is its tallest, so checking that one against the page's
            // height settles it for the whole shelf.
            if (packed.pages.back().height + height > kLongestSide) packed.pages.emplace_back();
            x = 0;
            // The page's height is the bottom of its lowest shelf, or 0 on a new page.
            shelf = packed.pages.back().height;
        }
        // Filed by the drawing's index and not by the sorted order, so callers can match places to
        // drawings. The four pictures above start at (1, 1), (101, 1), (1, 101) and (101, 101).
        packed.places[index] = {static_cast<int>(packed.pages.size()) - 1, x + kMargin, shelf + kMargin,
                                pictures[index].width, pictures[index].height};
        x += width;
        packed.pages.back().width = std::max(packed.pages.back().width, x);
        packed.pages.back().height = std::max(packed.pages.back().height, shelf + height);
    }
    return packed;
}

std::string RenderPage(const std::vector<Svg>& pictures, const PackedPages& packed, int page, int scale) {
    const Surface surface = NewSurface(packed.pages[page].width * scale, packed.pages[page].height * scale);
    const Cairo cairo(cairo_create(surface.get()), cairo_destroy);
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const auto [ownPage, x, y, width, height] = packed.places[index];
        if (ownPage != page) continue;
        // Cairo keeps its own reference to the source, so the rendered surface may be released at
        // the end of this statement.
        cairo_set_source_surface(cairo.get(), pictures[index].Render(scale).get(), x * scale, y * scale);
        // Padding repeats the picture's edge pixels beyond its bounds, and the rectangle below
        // reaches one margin further out to take them in. It is a setting of the current source,
        // so it has to follow the line that sets that source.
        cairo_pattern_set_extend(cairo_get_source(cairo.get()), CAIRO_EXTEND_PAD);
        cairo_rectangle(cairo.get(), (x - kMargin) * scale, (y - kMargin) * scale, (width + 2 * kMargin) * scale,
                        (height + 2 * kMargin) * scale);
        cairo_fill(cairo.get());
    }
    return ToPng(surface);
}

Value Numbers(std::initializer_list<int> numbers) {
    Value::List items;
    for (const int number : numbers) items.emplace_back(std::to_string(number));
    return Value(std::move(items));
}

void PlanAtlases(Plan& plan, const std::shared_ptr<const Scope>& theme) {
    std::map<std::string, std::vector<std::string>> folders;
    for (const std::string& file : plan.sources.List("art/atlases")) {
        // Groups by the direct parent, so a nested folder becomes an atlas of its own.
        folders[std::filesystem::path(file).parent_path()].push_back(file);
    }
    for (const auto& entry : folders) {
        // The job runs later: it copies the entry and shares the theme, but refers to the plan's
        // sources, which must still be there by then.
        plan.jobs.push_back({entry.first, entry.second, [&sources = plan.sources, theme, entry] {
                                 std::vector<Drawing> drawings;
                                 for (const std::string& file : entry.second) {
                                     for (Drawing& drawing : ReadDrawings(sources, file, entry.first, *theme))
                                         drawings.push_back(std::move(drawing));
                                 }
                                 return MakeAtlas(NameWithin(entry.first, "art/atlases"), drawings);
                             }});
        // The drawings are read with the theme, so the job depends on that file as well.
        plan.jobs.back().inputs.emplace_back(Scope::kThemeFile);
    }
}

void PlanTextures(Plan& plan, const std::shared_ptr<const Scope>& theme) {
    for (const std::string& file : plan.sources.List("art/textures")) {
        // Read while planning, unlike those of the atlases, because each drawing in a file becomes
        // a job named after it.
        for (Drawing& drawing : ReadDrawings(plan.sources, file, "art/textures", *theme)) {
            const std::string resource = "textures/" + drawing.name;
            plan.jobs.push_back({resource, {file, Scope::kThemeFile}, [drawing = std::move(drawing), resource] {
                                     return RenderTexture(drawing, resource);
                                 }});
        }
    }
}

}  // namespace

Files RenderTexture(const Drawing& drawing, const std::string& resource) {
    const Svg picture(drawing);
    return {{resource + ".png", ToPng(picture.Render(1))}, {resource + "@2x.png", ToPng(picture.Render(2))}};
}

PackedPages PackPages(std::span<const Drawing> drawings) {
    const std::vector<Svg> pictures(drawings.begin(), drawings.end());
    // One layout serves both scales, so a place in the double page is just twice the one recorded.
    PackedPages packed = Arrange(pictures);
    for (int page = 0; page < static_cast<int>(packed.pages.size()); ++page) {
        packed.pages[page].png = RenderPage(pictures, packed, page, 1);
        packed.pages[page].png2x = RenderPage(pictures, packed, page, 2);
    }
    return packed;
}

Files MakeAtlas(const std::string& name, const std::vector<Drawing>& drawings) {
    const PackedPages packed = PackPages(drawings);
    std::set<std::string> names;
    Value::Map sprites;
    for (const Drawing& drawing : drawings) {
        if (!names.insert(drawing.name).second) {
            throw ContentError(Value(drawing.name, drawing.svg.Where()), "the atlas has this sprite already");
        }
        // Each drawing before this one has added exactly one sprite, so their count is this
        // drawing's index.
        const auto [page, x, y, width, height] = packed.places[sprites.size()];
        Value::Map sprite{{"page", Value(std::to_string(page))}, {"rect", Numbers({x, y, width, height})}};
        if (!drawing.border.empty()) sprite.emplace_back("border", drawing.border);
        sprites.emplace_back(drawing.name, std::move(sprite));
    }

    Files files;
    Value::List pages;
    for (const PackedPages::Page& page : packed.pages) {
        // The page is added to the list only after its files are named, so the numbers start from
        // 0 and agree with the sprites' "page".
        files[fmt::format("atlases/{}.{}.png", name, pages.size())] = page.png;
        files[fmt::format("atlases/{}.{}@2x.png", name, pages.size())] = page.png2x;
        pages.push_back(Numbers({page.width, page.height}));
    }
    const Value description(Value::Map{{"sprites", Value(std::move(sprites))}, {"pages", Value(std::move(pages))}});
    files["atlases/" + name + ".atlas"] = description.Encode();
    return files;
}

void PlanArt(Plan& plan) {
    // Loaded once and shared by all the jobs, which keep it alive after this function returns.
    const auto theme = std::make_shared<const Scope>(Scope::Theme(plan.sources));
    PlanAtlases(plan, theme);
    PlanTextures(plan, theme);
}

}  // namespace zq::pack
