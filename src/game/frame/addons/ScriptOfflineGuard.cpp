/*
 * Polls the connection each frame and passes a change to `ShowOnline`, which sets the button and
 * the icon together. The icon is a sibling of the button, so the hooks here copy its placement,
 * visibility and end of life by hand.
 */
#include "game/frame/addons/ScriptOfflineGuard.h"

#include "engine/scene/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/widgets/Widget.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

constexpr float kOfflineAlpha = 0.2F;

}  // namespace

ZQ_BEHAVIOUR(ScriptOfflineGuard);

void ScriptOfflineGuard::Describe(Schema<ScriptOfflineGuard>& schema) {
    schema.Field(ZQ_MEMBER(m_Icon));
}

void ScriptOfflineGuard::OnStart() {
    m_InstantIcon = m_Icon->Instantiate(Object().Parent());
    m_InstantIcon->SetActive(false);
    m_InstantIcon->Get<Widget>()->SetDepth(Get<Widget>()->Depth() + 1);
}

void ScriptOfflineGuard::OnEnable() {
    // The first enabling can come before `OnStart` has made the copy. Later ones bring the icon
    // back if the game was offline when the object was disabled.
    if (m_InstantIcon) m_InstantIcon->SetActive(!m_isOnline);
}

void ScriptOfflineGuard::OnFrame() {
    if (m_InstantIcon) {
        m_InstantIcon->SetLocalScale(Object().LocalScale());
        m_InstantIcon->SetLocalPosition(Object().LocalPosition() + Vec3(0, 0, -1));
    }
    if (Net_ST::I().IsConnect() != m_isOnline) ShowOnline(!m_isOnline);
}

void ScriptOfflineGuard::OnDisable() {
    if (m_InstantIcon) m_InstantIcon->SetActive(false);
}

void ScriptOfflineGuard::OnDestroy() {
    if (m_InstantIcon) m_InstantIcon->Destroy();
}

void ScriptOfflineGuard::ShowOnline(bool isOnline) {
    m_isOnline = isOnline;
    Button& button = *Get<Button>();
    const Color normal = button.StateColor(Button::State::Normal);
    // Coming back online sets the alpha to 1, whatever it was before the fade.
    button.SetStateColor(Button::State::Normal, normal.WithAlpha(isOnline ? 1 : kOfflineAlpha));
    button.SetEnabled(isOnline);
    m_InstantIcon->SetActive(!isOnline);
}

}  // namespace zq
