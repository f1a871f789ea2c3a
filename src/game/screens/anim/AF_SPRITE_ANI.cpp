#include "game/screens/anim/AF_SPRITE_ANI.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(AF_SPRITE_ANI);

}  // namespace zq
