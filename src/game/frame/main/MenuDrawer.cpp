/*
 * Opens by playing its list of tweens forward and closes by playing the same list in reverse.
 */
#include "game/frame/main/MenuDrawer.h"

#include "engine/scene/Schema.h"
#include "engine/ui/tweens/Tween.h"
#include "game/frame/STM.h"
#include "game/frame/settings/BuildSettings.h"

namespace zq {

ZQ_BEHAVIOUR(MenuDrawer);

void MenuDrawer::Describe(Schema<MenuDrawer>& schema) {
    schema.Field(ZQ_MEMBER(m_tweens));
    schema.Field(ZQ_MEMBER(m_developerCommands));
    schema.Handler(ZQ_MEMBER(Open));
    schema.Handler(ZQ_MEMBER(Close));
}

void MenuDrawer::OnStart() {
    m_developerCommands->SetActive(BuildSettings::IsTestBuild());
}

void MenuDrawer::OnFrame() {
    // The open check comes first because polling claims the back key: a closed drawer that polled
    // could take the press from another screen.
    if (m_isOpen && STM::I().Is_PRESS_BACK(this)) Close();
}

void MenuDrawer::SetOpen(bool isOpen) {
    m_isOpen = isOpen;
    for (const Ref<Tween>& tween : m_tweens) isOpen ? tween->PlayForward() : tween->PlayReverse();
}

}  // namespace zq
