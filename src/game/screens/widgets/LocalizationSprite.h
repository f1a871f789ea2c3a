#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class Sprite;

/// Shows the one of three sprites that suits the player's language: Korean, Japanese or any other.
class LocalizationSprite : public Behaviour {
public:
    static void Describe(Schema<LocalizationSprite>& schema);

private:
    void OnEnable() override { Choose(); }
    void OnStart() override { Choose(); }
    void Choose() const;

    Ref<Sprite> spriteKR;
    Ref<Sprite> spriteJP;
    Ref<Sprite> spriteOther;
};

}  // namespace zq
