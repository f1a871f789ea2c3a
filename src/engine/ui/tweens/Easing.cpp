/*
 * Reads an easing curve from content by passing its text to `Named`.
 */
#include "engine/ui/tweens/Easing.h"

#include "engine/scene/FieldSource.h"

namespace zq::Easing {

void ReadField(const FieldSource& source, Ease& field) {
    field = Named(source.Content());
}

}  // namespace zq::Easing
