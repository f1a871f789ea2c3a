#include "game/screens/anim/AF_SPRITE_ANI.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(AF_SPRITE_ANI);

void AF_SPRITE_ANI::Describe(Schema<AF_SPRITE_ANI>& schema) {
    schema.Handler(ZQ_MEMBER(Pause));
}

}  // namespace zq
