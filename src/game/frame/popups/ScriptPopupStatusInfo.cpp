/*
 * init writes the title label alone, and calls neither AskOk nor ShowTexts as its sibling boxes
 * do.
 */
#include "game/frame/popups/ScriptPopupStatusInfo.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupStatusInfo);

void ScriptPopupStatusInfo::Describe(Schema<ScriptPopupStatusInfo>& schema) {
    schema.Inherit<MessageBox>();
}

void ScriptPopupStatusInfo::init(std::string title) {
    m_titleLabel->SetText(std::move(title));
}

}  // namespace zq
