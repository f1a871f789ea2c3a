/*
 * Draws a texture, or the part its uv rectangle selects, as one quad over the widget's rectangle.
 */
#include "engine/ui/widgets/Picture.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(Picture);

void Picture::Describe(Schema<Picture>& schema) {
    schema.Inherit<Widget>();
    schema.Field("texture", &Picture::m_image);
    schema.Field("uv", &Picture::m_uv);
}

Vec2 Picture::NaturalSize() const {
    // Half of each axis of a 256 by 128 texture gives 128 by 64.
    return m_image ? Vec2(m_image->Width(), m_image->Height()) * m_uv.Size() : Vec2(0);
}

void Picture::Draw(Canvas& canvas) const {
    if (m_image) canvas.Quad(m_image, LocalRect(), m_uv);
}

}  // namespace zq
