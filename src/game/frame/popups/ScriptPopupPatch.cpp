/*
 * A message box that also limits its title's width on each frame, before the base's own frame
 * work.
 */
#include "game/frame/popups/ScriptPopupPatch.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupPatch);

void ScriptPopupPatch::Describe(Schema<ScriptPopupPatch>& schema) {
    schema.Inherit<MessageBox>();
}

void ScriptPopupPatch::OnFrame() {
    LimitTitleWidth();
    MessageBox::OnFrame();
}

}  // namespace zq
