#include "game/ads/popups/ScriptPopupPause.h"

#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupPause);

void ScriptPopupPause::Describe(Schema<ScriptPopupPause>& schema) {
    schema.Inherit<MessageBox>();
    schema.Field(ZQ_MEMBER(retryButton));
    schema.Field(ZQ_MEMBER(m_retryReturn));
}

void ScriptPopupPause::init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                                   const std::string& cancelMethod, std::string cancelKey, std::string title,
                                   std::string text, POPUP_TYPE /*viewType*/, const std::string& retryMethod,
                                   std::string retryKey) {
    MessageBox::init_yes_no(sender, okMethod, okKey, cancelMethod, cancelKey, title, text);
    m_retryReturn = std::move(retryKey);
    AnswerOnClick(retryButton, AnswerTo(sender, retryMethod, "m_retryReturn"));
}

void ScriptPopupPause::init_ok(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                               std::string title) {
    AskOk(sender, okMethod, okKey);
    ShowTexts(title, "");
}

}  // namespace zq
