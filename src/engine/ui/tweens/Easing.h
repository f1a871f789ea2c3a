#pragma once

#include "base/Easing.h"

namespace zq {

class FieldSource;

namespace Easing {

/// In content, the enumerator's name.
void ReadField(const FieldSource& source, Ease& field);

}  // namespace Easing
}  // namespace zq
