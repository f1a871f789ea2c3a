/*
 * Loads atlases by name and finds the part of a page that holds a sprite. The constructor turns
 * the description's pixel rectangles into texture coordinates, and Region searches the sorted
 * names. A SpriteImage holds only names and looks its region up at each call, through the cache
 * that Find fills.
 */
#include "engine/graphics/Atlas.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/PictureCache.h"
#include "engine/scene/FieldSource.h"
#include "engine/scene/Resources.h"

namespace zq {
namespace {

// A rect lists left, top, width and height, so 0 gives its corner and 2 its size.
Vec2 PairAt(const Value& numbers, std::size_t first) {
    return {numbers.Items().at(first).Float(), numbers.Items().at(first + 1).Float()};
}

}  // namespace

// The copy is made from the page's pixels at the first call and kept in `grey` for later ones.
const AtlasRegion& AtlasRegion::Grey() const {
    const std::shared_ptr<const Bitmap> source = grey ? nullptr : page->Pixels();
    if (!source) return *grey;

    const auto column = [&](float u) { return std::clamp(RoundToInt(u * source->width), 0, source->width); };
    // Rows count down from the top while v grows upwards: on a page 100 pixels high, a v of 0.75
    // is row 25.
    const auto row = [&](float v) { return std::clamp(RoundToInt((1 - v) * source->height), 0, source->height); };
    Bitmap cut(column(uv.max.x) - column(uv.min.x), row(uv.min.y) - row(uv.max.y));
    for (int y = 0; y < cut.height; ++y) {
        const Pixel* first = source->Row(row(uv.max.y) + y) + column(uv.min.x);
        std::transform(first, first + cut.width, cut.Row(y), WithoutColour);
    }
    // The cut fills its whole texture, while size and border stay, so it is laid out like the
    // coloured picture.
    grey = std::make_unique<AtlasRegion>(
        AtlasRegion{Texture::FromBitmap(std::move(cut)), {Vec2(0), Vec2(1)}, size, border});
    return *grey;
}

const Atlas* Atlas::Find(std::string_view name) {
    auto& atlases = PictureCache::Current().atlases;
    if (const auto known = atlases.find(name); known != atlases.end()) return known->second.get();

    const std::optional<std::string> bytes = Resources::TryRead(fmt::format("atlases/{}.atlas", name));
    // A missing atlas is stored as null, so its file is looked for once.
    std::unique_ptr<Atlas> atlas(bytes ? new Atlas(std::string(name), Value::Decode(*bytes)) : nullptr);
    return atlases.emplace(name, std::move(atlas)).first->second.get();
}

Atlas::Atlas(std::string name, const Value& description) : m_name(std::move(name)) {
    const Value::List& pageSizes = description["pages"].Items();
    std::vector<TexturePtr> pages;
    while (pages.size() < pageSizes.size()) {
        // Pages are numbered from 0 in the order of their sizes.
        pages.push_back(Texture::Packaged(fmt::format("atlases/{}.{}", m_name, pages.size())));
        if (!pages.back()) throw std::runtime_error("a page of the atlas " + m_name + " is missing");
    }

    const Value& sprites = description["sprites"];
    for (const auto& entry : sprites.Entries()) m_spriteNames.push_back(entry.first);
    // Regions are added in this sorted order, so a name and its region share one index, on which
    // Region relies.
    std::sort(m_spriteNames.begin(), m_spriteNames.end());
    for (const std::string& spriteName : m_spriteNames) {
        const Value& sprite = sprites[spriteName];
        const int page = sprite["page"].Int();
        const Vec2 pageSize = PairAt(pageSizes.at(page), 0);
        const Vec2 size = PairAt(sprite["rect"], 2);
        const Vec2 topLeft = PairAt(sprite["rect"], 0);
        // The rect is measured from the top, texture coordinates from the bottom. On a page 256
        // high, a sprite 20 high whose top is at 10 has its bottom at 226.
        const Vec2 bottomLeft{topLeft.x, pageSize.y - topLeft.y - size.y};
        const Value* border = sprite.Find("border");
        m_regions.push_back({pages.at(page),
                             {bottomLeft / pageSize, (bottomLeft + size) / pageSize},
                             size,
                             border ? Rect{PairAt(*border, 0), PairAt(*border, 2)} : Rect{}});
    }
}

const AtlasRegion* Atlas::Region(std::string_view spriteName) const {
    const auto found = std::lower_bound(m_spriteNames.begin(), m_spriteNames.end(), spriteName);
    // For an unknown name the search stops at its next neighbour, hence the comparison.
    return found != m_spriteNames.end() && *found == spriteName ? &m_regions[found - m_spriteNames.begin()] : nullptr;
}

const AtlasRegion* SpriteImage::Region() const {
    const Atlas* found = atlas.empty() ? nullptr : Atlas::Find(atlas);
    return found ? found->Region(name) : nullptr;
}

Vec2 SpriteImage::NativeSize() const {
    const AtlasRegion* region = Region();
    return region ? region->size : Vec2(0);
}

void ReadField(const FieldSource& source, SpriteImage& field) {
    const std::string& text = source.Content().Text();
    const std::size_t slash = text.find('/');
    // Only the first slash divides: "a/b/c" is the sprite "b/c" of the atlas "a". Without a slash
    // the whole text names the atlas.
    field = {text.substr(0, slash), slash == std::string::npos ? "" : text.substr(slash + 1)};
    if (!text.empty() && !field.Region()) throw ContentError(source.Content(), "no such sprite");
}

}  // namespace zq
