#pragma once

#include <functional>
#include <string>

#include "game/frame/popups/Popup.h"

namespace zq {

class Label;

/// A popup with a title, a text and up to three buttons. The click that closes it answers its opener there and then,
/// and the back key is a click on its close button. A template may leave out any of the buttons but that one.
class MessageBox : public Popup {
public:
    /// A popup's fields, and: m_titleLabel, m_textLabel, m_BtnOk, m_BtnCancel, m_BtnClose.
    static void Describe(Schema<MessageBox>& schema);

    /// OK answers `okKey`. Cancel, the close button and the shadow answer `cancelKey`, if both methods are given.
    void init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                     const std::string& cancelMethod, std::string cancelKey, std::string title, std::string text);

    // For templates to bind. The answers need no help from them.
    void Button_OK() {}
    void Button_CANCEL() {}

protected:
    void OnBackKey() override;
    void OnClosing() override;

    /// Leaves one centred button, and has every way out give the same answer.
    void AskOk(Ref<Behaviour> sender, const std::string& method, std::string key);
    void AskOk(std::function<void()> action);
    void AskYesNo(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                  const std::string& cancelMethod, std::string cancelKey);
    void ShowTexts(std::string title, std::string text);
    /// Shrinks a title that has outgrown its room.
    void LimitTitleWidth();

    Ref<Label> m_titleLabel;
    Ref<Label> m_textLabel;
    Ref<Control> m_BtnOk;
    std::string m_Ok_return;
    Ref<Control> m_BtnCancel;
    std::string m_Cancel_return;
    Ref<Control> m_BtnClose;

private:
    void KeepOnlyOk(const Handler& answer);
};

}  // namespace zq
