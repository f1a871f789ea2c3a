#pragma once

#include "pack/stages/Layout.h"

namespace zq::pack {

/// Another take on a drawing: the same outline, perhaps flipped, in other materials and with other items.
/// Every change is made on both sides alike, so that it looks meant. The seed fixes the result on every machine.
Layout Vary(Layout layout, int seed);

}  // namespace zq::pack
