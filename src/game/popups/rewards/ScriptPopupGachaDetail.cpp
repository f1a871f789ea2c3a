/*
 * Walks the prize box through its states: opening starts the rattling loop, a tap switches to the
 * end animation, and the frame update uncovers the result once that animation has stopped. The
 * state is tested before each step, so a second tap does nothing.
 */
#include "game/popups/rewards/ScriptPopupGachaDetail.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"
#include "game/screens/anim/AnimationIds.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupGachaDetail);

void ScriptPopupGachaDetail::Describe(Schema<ScriptPopupGachaDetail>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_sprite));
    schema.Field(ZQ_MEMBER(m_resultPopup));
    schema.Field(ZQ_MEMBER(m_titleLabel));
    schema.Field(ZQ_MEMBER(m_textLabel));
    schema.Handler(ZQ_MEMBER(Button_Open));
}

void ScriptPopupGachaDetail::Init(std::string title, std::string text) {
    m_titleLabel->SetText(std::move(title));
    m_textLabel->SetText(std::move(text));
}

void ScriptPopupGachaDetail::Button_Open() {
    if (State() != UI_STATE::SHOW_LOOP_ANI || m_sprite->GetAnimationName() != "gacha_ani_loop") return;
    SetState(UI_STATE::SHOW_END_ANI);
    // OnFrame waits for m_isPause, so the end animation has to run once and stop.
    m_sprite->m_isLoop = false;
    m_sprite->SetAnimation(GACHA__ANI_GACHA_ANI_END);
}

void ScriptPopupGachaDetail::OnFrame() {
    // This test stands before the next one, so the popup becomes ready a frame after the result
    // appears.
    if (State() == UI_STATE::SHOW_RESULT) BecomeReady();
    if (State() == UI_STATE::SHOW_END_ANI && m_sprite->m_isPause) {
        m_sprite->Object().SetActive(false);
        m_resultPopup->SetActive(true);
        SetState(UI_STATE::SHOW_RESULT);
    }
    Popup::OnFrame();
}

void ScriptPopupGachaDetail::OnClosing() {
    Log::Info("뽑기상세 닫기 요청");
}

}  // namespace zq
