#pragma once

#include "engine/ui/widgets/MeshWidget.h"

namespace zq {

/// Shows the animation player of its object as part of a screen: it is sorted, tinted, faded and clipped with the
/// widgets around it, and given a size it can take presses. The player adds one if content has not.
class AF_NGUI : public MeshWidget {
public:
    static void Describe(Schema<AF_NGUI>& schema);  // A widget's fields
};

}  // namespace zq
