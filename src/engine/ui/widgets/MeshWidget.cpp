/*
 * Draws its mesh as separate triangles, one for every three indices. One or two indices left at
 * the end are ignored, so seven draw two triangles.
 */
#include "engine/ui/widgets/MeshWidget.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(MeshWidget);

void MeshWidget::Describe(Schema<MeshWidget>& schema) {
    schema.Inherit<Widget>();
}

void MeshWidget::Draw(Canvas& canvas) const {
    const auto vertex = [this](std::size_t index) {
        // A negative index becomes a huge unsigned number, so the one range check catches it too
        // and a default vertex stands in.
        const auto named = static_cast<std::size_t>(mesh.indices[index]);
        return named < mesh.vertices.size() ? mesh.vertices[named] : Mesh::Vertex{};
    };
    for (std::size_t first = 0; first + 3 <= mesh.indices.size(); first += 3) {
        const Mesh::Vertex corners[] = {vertex(first), vertex(first + 1), vertex(first + 2)};
        canvas.Polygon(mesh.texture, corners, mesh.blend);
    }
}

}  // namespace zq
