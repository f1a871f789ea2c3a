/*
 * Plays a clip by name through the ClipPlayer on the animation's object, which is looked up anew
 * at each call.
 */
#include "game/screens/scenery/Game_Obj.h"

#include "engine/scene/Schema.h"
#include "engine/ui/tweens/ClipPlayer.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"

namespace zq {

ZQ_BEHAVIOUR(Game_Obj);

void Game_Obj::Describe(Schema<Game_Obj>& schema) {
    schema.Field(ZQ_MEMBER(m_afAni));
}

void Game_Obj::Play_Ani(std::string_view name) {
    m_afAni->Get<ClipPlayer>()->Play(name);
}

}  // namespace zq
