/*
 * Draws an atlas region whole, in nine slices, or as a clockwise sector. `Draw` picks the cheapest
 * way that fits: a single quad for a full sprite without borders, a fan of triangles for the
 * clockwise fill, and otherwise slices cropped to `FilledRect`. Slicing and cropping work on one
 * axis at a time, and each `Span` carries its texture coordinates along, so a partial fill cuts
 * the picture instead of squeezing it.
 */
#include "engine/ui/widgets/Sprite.h"

#include <algorithm>

#include "engine/scene/Schema.h"

namespace zq {
namespace {

/// A stretch of one axis and the texture coordinates at its ends.
struct Span {
    float from;
    float to;
    float uvFrom;
    float uvTo;
};

/// The three slices along an axis. Borders that do not fit shrink together.
std::array<Span, 3> Slice(const AtlasRegion& region, Rect rect, int axis) {
    const float low = region.border.min[axis];
    const float high = region.border.max[axis];
    // Borders of 30 and 30 on a side of 40 are scaled by 2/3 to 20 each, which leaves the middle
    // empty. Their texture coordinates are not scaled, so the whole border still shows, only
    // smaller.
    const float shrink = low + high > rect.Size()[axis] ? rect.Size()[axis] / (low + high) : 1;
    const float uvPerUnit = region.uv.Size()[axis] / region.size[axis];
    const Span middle{rect.min[axis] + low * shrink, rect.max[axis] - high * shrink,
                      region.uv.min[axis] + low * uvPerUnit, region.uv.max[axis] - high * uvPerUnit};
    return {Span{rect.min[axis], middle.from, region.uv.min[axis], middle.uvFrom}, middle,
            Span{middle.to, rect.max[axis], middle.uvTo, region.uv.max[axis]}};
}

/// Answers false when nothing is left.
bool Crop(Span& span, float low, float high) {
    if (span.from >= low && span.to <= high) return span.from < span.to;
    const float from = std::max(span.from, low);
    const float to = std::min(span.to, high);
    // Past this point the span has a length above 0, so the division in `uvAt` is sound.
    if (from >= to) return false;
    const auto uvAt = [&](float at) { return Lerp(span.uvFrom, span.uvTo, (at - span.from) / (span.to - span.from)); };
    span = {from, to, uvAt(from), uvAt(to)};
    return true;
}

}  // namespace

ZQ_BEHAVIOUR(Sprite);

void Sprite::Describe(Schema<Sprite>& schema) {
    schema.Inherit<Widget>();
    schema.Field("sprite", &Sprite::SetImage);
    schema.Field("fill", &Sprite::SetFill);
    schema.Choice("fillDirection", &Sprite::m_fillDirection, {"right", "left", "up", "down", "clockwise"});
    schema.Field("grey", &Sprite::m_isGrey);
    schema.Field("additive", &Sprite::m_isAdditive);
}

void Sprite::SetImage(SpriteImage image) {
    if (image == m_image) return;
    m_image = std::move(image);
    // The region is looked up only here, when the image changes, and `Draw` and `NaturalSize` use
    // the kept pointer. A null region draws nothing and has size 0.
    m_region = m_image.Region();
}

void Sprite::SetFill(float amount) {
    // Written so that an amount that is not a number becomes 0.
    m_fill = amount > 0 ? std::min(amount, 1.0F) : 0;
}

Vec2 Sprite::NaturalSize() const {
    return m_region ? m_region->size : Vec2(0);
}

void Sprite::Draw(Canvas& canvas) const {
    if (!m_region) return;
    const AtlasRegion& region = m_isGrey ? m_region->Grey() : *m_region;
    const Blend blend = m_isAdditive ? Blend::Additive : Blend::Alpha;
    const Rect rect = LocalRect();
    // Asked this way round, so that a rectangle with a side that is not a number is empty too.
    const bool hasArea = rect.min.x < rect.max.x && rect.min.y < rect.max.y;
    if (!hasArea) return;
    // Comes before the clockwise case, so a full sprite without borders is one quad whatever its
    // fill direction.
    if (m_fill == 1 && region.border == Rect{}) return canvas.Quad(region.page, rect, region.uv, blend);
    if (m_fillDirection == FillDirection::Clockwise) return DrawSector(canvas, region, blend);

    const Rect filled = FilledRect();
    // Rows outside and columns inside, at most nine quads. `Crop` changes the span, so the loops
    // take copies. Empty slices are dropped, and at a fill of 0 that is all of them.
    for (Span row : Slice(region, rect, 1)) {
        if (!Crop(row, filled.min.y, filled.max.y)) continue;
        for (Span column : Slice(region, rect, 0)) {
            if (!Crop(column, filled.min.x, filled.max.x)) continue;
            canvas.Quad(region.page, {{column.from, row.from}, {column.to, row.to}},
                        {{column.uvFrom, row.uvFrom}, {column.uvTo, row.uvTo}}, blend);
        }
    }
}

Rect Sprite::FilledRect() const {
    Rect rect = LocalRect();
    // The part to take away, cut from the side the fill grows towards: `Right` at 0.25 on a width
    // of 200 moves the right edge in by 150.
    const Vec2 empty = rect.Size() * (1 - m_fill);
    switch (m_fillDirection) {
        case FillDirection::Right: rect.max.x -= empty.x; break;
        case FillDirection::Left: rect.min.x += empty.x; break;
        case FillDirection::Up: rect.max.y -= empty.y; break;
        case FillDirection::Down: rect.min.y += empty.y; break;
        case FillDirection::Clockwise: break;
    }
    return rect;
}

void Sprite::DrawSector(Canvas& canvas, const AtlasRegion& region, Blend blend) const {
    const Rect rect = LocalRect();
    const auto vertexAt = [&](Vec2 offset) {
        return Mesh::Vertex{rect.Centre() + offset * rect.Size(), region.uv.Centre() + offset * region.uv.Size()};
    };
    const auto rimAt = [&](float degrees) {
        const Vec2 direction = Rotated({0, 1}, -degrees);
        // Dividing by the larger component pushes the direction out to the edge of the unit
        // square: 0 degrees gives (0, 0.5), and an eighth of a turn lands on a corner.
        return vertexAt(direction * 0.5F / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    // An eighth of a turn never passes a corner.
    for (int degrees = 0; degrees < m_fill * 360; degrees += 45) {
        // A fill of 0.3 is 108 degrees: triangles from 0 to 45, 45 to 90, and a last one cut short
        // at 108.
        const Mesh::Vertex corners[] = {vertexAt(Vec2(0)), rimAt(degrees),
                                        rimAt(std::min(degrees + 45.0F, m_fill * 360))};
        canvas.Polygon(region.page, corners, blend);
    }
}

}  // namespace zq
