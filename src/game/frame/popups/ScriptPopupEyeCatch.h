#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

/// The curtain between scenes.
class ScriptPopupEyeCatch : public Behaviour {
public:
    void Init(bool isFadeOut, std::string moveScene);
};

}  // namespace zq
