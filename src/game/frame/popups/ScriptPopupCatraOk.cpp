/*
 * Both forms of init_ok register the answer through AskOk and then fill the box through ShowTexts.
 * They differ in what OK does: one calls a named handler with a key, the other runs a function.
 */
#include "game/frame/popups/ScriptPopupCatraOk.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupCatraOk);

void ScriptPopupCatraOk::Describe(Schema<ScriptPopupCatraOk>& schema) {
    schema.Inherit<MessageBox>();
}

void ScriptPopupCatraOk::init_ok(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                                 std::string title, std::string text, int /*catra*/) {
    AskOk(sender, okMethod, std::move(okKey));
    ShowTexts(std::move(title), std::move(text));
}

void ScriptPopupCatraOk::init_ok(Ref<Behaviour> /*sender*/, std::function<void()> action, std::string title,
                                 std::string text, int /*catra*/) {
    AskOk(std::move(action));
    ShowTexts(std::move(title), std::move(text));
}

}  // namespace zq
