/*
 * Replaces the label's text with its translation and remembers the result, so that a later
 * difference shows that code has written something new.
 */
#include "game/frame/addons/LocalizationLabelExtension.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STM.h"

namespace zq {

ZQ_BEHAVIOUR(LocalizationLabelExtension);

void LocalizationLabelExtension::Describe(Schema<LocalizationLabelExtension>& schema) {
    schema.Field(ZQ_MEMBER(sentence));
}

void LocalizationLabelExtension::OnStart() {
    m_target = Get<Label>();
    if (m_target) {
        Localization();
    } else {
        SetEnabled(false);
    }
}

void LocalizationLabelExtension::Localization() {
    // With a `sentence`, going on here would put the finished sentence into its own "{0}" on each
    // frame.
    if (m_target->Text() == m_beforText) return;
    m_beforText = sentence.empty() ? STM::I().Trans(m_target->Text()) : STM::I().Trans(sentence, m_target->Text());
    // Setting an unchanged text would turn its literal part into markup.
    if (m_target->Text() != m_beforText) m_target->SetText(m_beforText);
}

}  // namespace zq
