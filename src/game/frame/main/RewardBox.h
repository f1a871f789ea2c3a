#pragma once

#include "engine/scene/Ref.h"

namespace zq {

class AF_SPRITE_ANI;

/// A reward box of the main scene keeps its state in the animation that it shows.
namespace RewardBox {

/// False for an absent one.
bool IsReady(Ref<AF_SPRITE_ANI> box);
void SetReady(Ref<AF_SPRITE_ANI> box, bool isReady);

}  // namespace RewardBox

}  // namespace zq
