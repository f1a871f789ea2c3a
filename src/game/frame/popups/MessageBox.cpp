/*
 * Connects the buttons of a message box to the answers its opener wants, and fills in its texts.
 * AskOk and AskYesNo build the handlers and give them to the buttons, and init_yes_no also sets
 * the texts in the same call. The back key clicks the close button, so it gives whatever answer
 * that button was given.
 */
#include "game/frame/popups/MessageBox.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/layout/Anchor.h"
#include "engine/ui/widgets/Label.h"

namespace zq {
namespace {

constexpr float kLoneButtonHalfWidth = 115;
constexpr float kMaxTitleWidth = 360;

}  // namespace

ZQ_BEHAVIOUR(MessageBox);

void MessageBox::Describe(Schema<MessageBox>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_titleLabel));
    schema.Field(ZQ_MEMBER(m_textLabel));
    schema.Field(ZQ_MEMBER(m_BtnOk));
    schema.Field(ZQ_MEMBER(m_Ok_return));
    schema.Field(ZQ_MEMBER(m_BtnCancel));
    schema.Field(ZQ_MEMBER(m_Cancel_return));
    schema.Field(ZQ_MEMBER(m_BtnClose));
    schema.Handler(ZQ_MEMBER(Button_OK));
    schema.Handler(ZQ_MEMBER(Button_CANCEL));
}

void MessageBox::init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                             const std::string& cancelMethod, std::string cancelKey, std::string title,
                             std::string text) {
    AskYesNo(sender, okMethod, std::move(okKey), cancelMethod, std::move(cancelKey));
    ShowTexts(std::move(title), std::move(text));
}

void MessageBox::AskOk(Ref<Behaviour> sender, const std::string& method, std::string key) {
    // Stored before AnswerTo is called, which is given the name of this field and not the key
    // itself.
    m_Ok_return = std::move(key);
    KeepOnlyOk(AnswerTo(sender, method, "m_Ok_return"));
}

void MessageBox::AskOk(std::function<void()> action) {
    KeepOnlyOk({this, std::move(action)});
}

void MessageBox::KeepOnlyOk(const Handler& answer) {
    for (const Ref<Control>& control : {m_BtnOk, m_BtnClose, ShadowControl()}) AnswerOnClick(control, answer);

    if (m_BtnCancel) m_BtnCancel->Object().SetActive(false);
    // The side offsets become -115 and 115, so a lone button no longer keeps the place it had
    // beside Cancel.
    if (const Ref<Anchor> anchor = m_BtnOk->Get<Anchor>()) {
        anchor->SetOffset(Anchor::Side::Left, -kLoneButtonHalfWidth);
        anchor->SetOffset(Anchor::Side::Right, kLoneButtonHalfWidth);
    }
}

void MessageBox::AskYesNo(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                          const std::string& cancelMethod, std::string cancelKey) {
    m_Ok_return = std::move(okKey);
    m_Cancel_return = std::move(cancelKey);
    const Handler yes = AnswerTo(sender, okMethod, "m_Ok_return");
    // Without a handler for yes, the one for no stays empty too, even if cancelMethod is given.
    // The reverse does not hold: OK can answer without a cancelMethod.
    const Handler no = yes ? AnswerTo(sender, cancelMethod, "m_Cancel_return") : Handler();
    AnswerOnClick(m_BtnOk, yes);
    for (const Ref<Control>& control : {m_BtnCancel, m_BtnClose, ShadowControl()}) AnswerOnClick(control, no);
}

void MessageBox::ShowTexts(std::string title, std::string text) {
    m_titleLabel->SetText(std::move(title));
    m_textLabel->SetText(std::move(text));
}

// Call it after the title is set, since it measures the label as it stands. A width of 360 is left
// alone; 400 becomes 360.
void MessageBox::LimitTitleWidth() {
    if (m_titleLabel->Width() <= kMaxTitleWidth) return;
    // Read before the overflow mode changes, so that the label keeps the height it had.
    const float height = m_titleLabel->Height();
    m_titleLabel->SetOverflow(Label::Overflow::Shrink);
    m_titleLabel->SetSize({kMaxTitleWidth, height});
}

void MessageBox::OnBackKey() {
    m_BtnClose->Click();
}

void MessageBox::OnClosing() {
    Log::Info("확인팝업 닫기 요청");
}

}  // namespace zq
