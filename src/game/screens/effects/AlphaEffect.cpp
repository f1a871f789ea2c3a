/*
 * Switches the outline on before its tween plays forward, and off only once the reverse has
 * brought the alpha back to the tween's start value. OnEnable has to run first, as it fetches the
 * tween and that value.
 */
#include "game/screens/effects/AlphaEffect.h"

#include "engine/scene/Schema.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {

ZQ_BEHAVIOUR(AlphaEffect);

void AlphaEffect::Describe(Schema<AlphaEffect>& schema) {
    schema.Field(ZQ_MEMBER(ActiveAtStart));
    schema.Field(ZQ_MEMBER(outlineEffect));
    schema.Handler(ZQ_MEMBER(ActiveAlpha));
    schema.Handler(ZQ_MEMBER(DeactiveAlpha));
}

void AlphaEffect::OnEnable() {
    outlineEffect->SetActive(ActiveAtStart);
    outlineAlpha = outlineEffect->Get<TweenAlpha>();
    outlineAlphaFrom = outlineAlpha->from;
    SetAlphaOf(*outlineEffect, 0);
}

void AlphaEffect::ActiveAlpha() {
    outlineEffect->SetActive(true);
    // An outline that is still visible does not start the tween again.
    if (IsFadedOut()) outlineAlpha->PlayForward();
}

void AlphaEffect::DeactiveAlpha() {
    outlineAlpha->PlayReverse();
    Start(HideOnceFaded());
}

bool AlphaEffect::IsFadedOut() const {
    const Ref<Widget> widget = outlineEffect->Get<Widget>();
    // The alpha belongs to the widget if the object has one, otherwise to its panel, which must
    // then exist.
    return (widget ? widget->Alpha() : outlineEffect->Get<Panel>()->Alpha()) <= outlineAlphaFrom;
}

Routine AlphaEffect::HideOnceFaded() {
    co_await WaitUntil([this] { return IsFadedOut(); });
    outlineEffect->SetActive(false);
}

}  // namespace zq
