#pragma once

#include <span>

#include "pack/Sheet.h"

namespace zq::pack {

/// "RESOURCE.png" and "RESOURCE@2x.png".
Files RenderTexture(const Drawing& drawing, const std::string& resource);

/// "atlases/NAME.atlas" and its pages.
Files MakeAtlas(const std::string& name, const std::vector<Drawing>& drawings);

/// Drawings packed side by side, with a margin that keeps them from bleeding into each other.
struct PackedPages {
    struct Place {
        int page, x, y, width, height;
    };

    struct Page {
        int width = 0;
        int height = 0;
        std::string png;
        std::string png2x;
    };

    /// In reference pixels from a page's top left, in the order of the drawings.
    std::vector<Place> places;
    std::vector<Page> pages;
};

PackedPages PackPages(std::span<const Drawing> drawings);

}  // namespace zq::pack
