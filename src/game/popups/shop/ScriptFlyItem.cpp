#include "game/popups/shop/ScriptFlyItem.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptFlyItem);

void ScriptFlyItem::init_fly(Ref<Behaviour> /*sender*/, Vec3 start, Vec3 /*end*/, const std::string& /*itemId*/,
                             std::function<void()> endAction) {
    Object().SetWorldPosition(start);
    if (endAction) endAction();
    Object().Destroy();
}

}  // namespace zq
