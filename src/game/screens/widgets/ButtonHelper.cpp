/*
 * Turns the button's separate events into one `Pressed` flag, which OnFrame polls to repeat
 * `onPressed`. Dragging off and back on changes only the flag, without running `onUp` or `onDown`.
 */
#include "game/screens/widgets/ButtonHelper.h"

#include "engine/scene/Schema.h"
#include "engine/ui/controls/Button.h"

namespace zq {

ZQ_BEHAVIOUR(ButtonHelper);

void ButtonHelper::Describe(Schema<ButtonHelper>& schema) {
    schema.Field(ZQ_MEMBER(Button));
    schema.Field(ZQ_MEMBER(onDown));
    schema.Field(ZQ_MEMBER(onPressed));
    schema.Field(ZQ_MEMBER(onUp));
}

void ButtonHelper::OnCreate() {
    // The member hides the class of the same name, hence the qualified type.
    if (!Button) Button = Get<zq::Button>();
    Button->onPress.Add(this, [this] { SetHeld(true); });
    Button->onRelease.Add(this, [this] { SetHeld(false); });
    Button->onCancel.Add(this, [this] { SetHeld(false); });
    // Not enter and leave, which a mouse also raises by merely hovering.
    Button->onDragOver.Add(this, [this] { Pressed = true; });
    Button->onDragOut.Add(this, [this] { Pressed = false; });
}

void ButtonHelper::SetHeld(bool isHeld) {
    // A disabled button runs no handler, yet the flag below still follows the release, so a hold
    // cannot stay stuck.
    if (Button->IsEnabled()) (isHeld ? onDown : onUp).Run();
    Pressed = isHeld;
}

void ButtonHelper::OnFrame() {
    if (Pressed && Button->IsEnabled()) onPressed.Run();
}

}  // namespace zq
