#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {

/// Draws a mesh given in its object's space, sorted, tinted, faded and clipped like any other widget.
class MeshWidget : public Widget {
public:
    static void Describe(Schema<MeshWidget>& schema);  // A widget's fields

    Mesh mesh;

private:
    void Draw(Canvas& canvas) const override;
};

}  // namespace zq
