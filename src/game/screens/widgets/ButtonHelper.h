#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"

namespace zq {

class Button;

/// Press-and-hold for a button, by default its own.
class ButtonHelper : public Behaviour {
public:
    static void Describe(Schema<ButtonHelper>& schema);

    /// Held down, with the pointer on the button.
    bool Pressed = false;
    HandlerList onDown;
    /// In every frame while `Pressed`.
    HandlerList onPressed;
    HandlerList onUp;

private:
    void OnCreate() override;
    void OnFrame() override;
    void SetHeld(bool isHeld);

    Ref<zq::Button> Button;
};

}  // namespace zq
