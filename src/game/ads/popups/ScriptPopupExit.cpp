#include "game/ads/popups/ScriptPopupExit.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupExit);

void ScriptPopupExit::Describe(Schema<ScriptPopupExit>& schema) {
    schema.Inherit<MessageBox>();
}

void ScriptPopupExit::init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                                  const std::string& cancelMethod, std::string cancelKey, std::string title,
                                  std::string text, POPUP_TYPE /*viewType*/) {
    MessageBox::init_yes_no(sender, okMethod, okKey, cancelMethod, cancelKey, title, text);
}

}  // namespace zq
