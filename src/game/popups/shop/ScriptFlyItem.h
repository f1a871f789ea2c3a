#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

class ScriptFlyItem : public Behaviour {
public:
    void init_fly(Ref<Behaviour> sender, Vec3 start, Vec3 end, const std::string& itemId,
                  std::function<void()> endAction);
};

}  // namespace zq
