#include "game/screens/hud/FigureInSentence.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STM.h"

namespace zq {

ZQ_BEHAVIOUR(FigureInSentence);

void FigureInSentence::Describe(Schema<FigureInSentence>& schema) {
    schema.Field(ZQ_MEMBER(sentence));
}

void FigureInSentence::OnStart() {
    m_target = Get<Label>();
    if (m_target) {
        Compose();
    } else {
        SetEnabled(false);
    }
}

void FigureInSentence::Compose() {
    // What differs from the last sentence was written since, and is the new figure.
    if (m_target->Text() == m_shown) return;
    m_shown = STM::I().Trans(sentence, m_target->Text());
    m_target->SetText(m_shown);
}

}  // namespace zq
