/*
 * Titles a message box for the e-mail reward as it starts, and limits the title's width once the
 * translated text is in place.
 */
#include "game/popups/account/ScriptPopupEmailReward.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STM.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupEmailReward);

void ScriptPopupEmailReward::Describe(Schema<ScriptPopupEmailReward>& schema) {
    schema.Inherit<MessageBox>();
}

void ScriptPopupEmailReward::OnStart() {
    m_titleLabel->SetText(STM::I().Trans("이메일 등록 보상"));
    LimitTitleWidth();
}

}  // namespace zq
