/*
 * Moves a popup from CREATED through READY_TOUCH and CLOSE_ANI to CLOSED. OnFrame polls the
 * shadow's alpha tweens to learn when the opening has ended. Close, the default back key and
 * CloseWithAnswer all lead to ForceClose, which starts the closing TweenPlayer; the template then
 * calls Closed, which destroys the object. There are two ways to answer: the handler from
 * Init_Callback waits for the closing animation to finish, while CloseWithAnswer calls its own as
 * soon as closing has begun.
 */
#include "game/frame/popups/Popup.h"

#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/tweens/TweenPlayer.h"
#include "engine/ui/widgets/Widget.h"
#include "game/frame/STM.h"
#include "game/frame/popups/Placement.h"

namespace zq {
namespace {

constexpr float kFadedAlpha = 0.1F;

}  // namespace

ZQ_BEHAVIOUR(Popup);

void Popup::Describe(Schema<Popup>& schema) {
    schema.Field(ZQ_MEMBER(m_sprite_shadow));
    schema.Field(ZQ_MEMBER(m_Callback_return));
    schema.Handler(ZQ_MEMBER(Close));
    schema.Handler(ZQ_MEMBER(Closed));
}

void Popup::OnFrame() {
    if (m_UI_SATATE == UI_STATE::CREATED && HasOpened()) {
        BecomeReady();
        OnOpened();
    }
    // Aside, it leaves the key to whatever else its holder shows, even to what opened before it.
    const bool isBeneathAnother = IsAside() && HoldsPopup(*Object().Parent());
    // The state is read again here, so a popup that became ready a few lines up can take the back
    // key in this same frame, unless OnOpened moved it to another state.
    if (IsReady() && !isBeneathAnother && STM::I().Is_PRESS_BACK(this)) OnBackKey();
}

void Popup::SetState(UI_STATE state) {
    if (!IsClosing()) m_UI_SATATE = state;
}

bool Popup::IsShadowFading() const {
    for (const auto& component : m_sprite_shadow->Object().ComponentList()) {
        if (component->IsLive() && dynamic_cast<const TweenAlpha*>(component.get())) return true;
    }
    return false;
}

void Popup::Close() {
    if (IsReady() && MayClose()) ForceClose();
}

void Popup::ForceClose() {
    if (IsClosing()) return;
    m_UI_SATATE = UI_STATE::CLOSE_ANI;

    // A reply can make a popup ready early; what is left of its fade-in must not work against the fade-out.
    for (const auto& component : m_sprite_shadow->Object().ComponentList()) {
        if (dynamic_cast<const TweenAlpha*>(component.get())) component->SetEnabled(false);
    }
    TweenPlayer& closing = *Get<TweenPlayer>();
    // A second ForceClose returns at its first line, so the answer is added to the player only
    // once.
    if (m_Callback_Btn) closing.onFinished.Add(m_Callback_Btn);
    closing.PlayForward();
    OnClosing();
}

void Popup::Closed() {
    // A shadow at 0.05 lets the popup go; at exactly 0.1 or above the call changes nothing.
    if (m_sprite_shadow->FinalAlpha() >= kFadedAlpha) return;
    m_UI_SATATE = UI_STATE::CLOSED;
    Object().Destroy();
}

void Popup::Init_Callback(Ref<Behaviour> sender, const std::string& method, std::string key) {
    m_Callback_return = std::move(key);
    m_Callback_Btn = AnswerTo(sender, method, "m_Callback_return");
}

Handler Popup::AnswerTo(Ref<Behaviour> sender, const std::string& method, std::string keyField) {
    if (!sender || method.empty()) return {};
    // Passes the field's name rather than its text, so a subclass can go on changing the field
    // after making the handler.
    return {sender, method, {FieldValue{this, std::move(keyField)}}};
}

void Popup::CloseWithAnswer(const Handler& answer) {
    // Without this check a popup that is already closing would pass the IsClosing test below and
    // answer again.
    if (!IsReady()) return;
    Close();
    if (IsClosing()) answer();
}

void Popup::AnswerOnClick(Ref<Control> control, Handler answer) {
    if (!control) return;
    // First, because after the template's own `Close` no click would find the popup ready.
    control->onClick.AddFirst({this, [this, answer = std::move(answer)] { CloseWithAnswer(answer); }});
}

Ref<Control> Popup::ShadowControl() const {
    return m_sprite_shadow->Get<Control>();
}

Ref<SceneObject> Popup::OpenSubPopup(Ref<SceneObject> popupTemplate) const {
    return PlaceAbove(popupTemplate, Object());
}

}  // namespace zq
