/*
 * Asks for a line or more of text and sends it back joined to the opener's key. init_ok builds the
 * handler over the field m_Ok_return, and Button_OK completes that field before the handler fires,
 * so the answer carries the typed text.
 */
#include "game/frame/popups/ScriptPopupText.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Label.h"

namespace zq {
namespace {

constexpr float kBodyHeight = 280;
constexpr Color kRed{1, 0, 0, 1};

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupText);

void ScriptPopupText::Describe(Schema<ScriptPopupText>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_bodyFramel));
    schema.Field(ZQ_MEMBER(m_titleLabel));
    schema.Field(ZQ_MEMBER(m_textInput));
    schema.Field(ZQ_MEMBER(m_Ok_return));
    schema.Handler(ZQ_MEMBER(Button_OK));
}

void ScriptPopupText::init_ok(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey, std::string title,
                              std::string text, std::string order, bool isMultiLine, bool isNotice) {
    m_Ok_return = std::move(okKey);
    eventBtn = AnswerTo(sender, okMethod, "m_Ok_return");
    m_titleLabel->SetText(std::move(title));

    // Zero stands for no limit on the lines.
    m_textInput->TextLabel()->SetMaxLines(isMultiLine ? 0 : 1);
    m_textInput->SetText(std::move(text));
    m_textInput->HintLabel()->SetText(std::move(order));
    m_textInput->HintLabel()->SetTint(isNotice ? kRed : kBlack);
    m_bodyFramel->SetHeight(kBodyHeight);
}

void ScriptPopupText::Button_OK() {
    // Must come before the append: a second click while closing would turn "name|Bo" into
    // "name|Bo|Bo".
    if (!IsReady()) return;
    m_Ok_return += "|" + m_textInput->Text();
    CloseWithAnswer(eventBtn);
}

void ScriptPopupText::OnClosing() {
    // ForceClose calls this, so the field loses its focus whether the popup closes by OK or in
    // another way.
    m_textInput->SetFocused(false);
    Log::Info("텍스트팝업 닫기 요청");
}

}  // namespace zq
