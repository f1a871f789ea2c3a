#pragma once

#include "game/frame/popups/Popup.h"

namespace zq {

class Label;
class TextField;

/// Asks for a text. OK answers the opener's key, "|" and what was typed; any other way out answers nothing.
class ScriptPopupText : public Popup {
public:
    static void Describe(Schema<ScriptPopupText>& schema);

    /// `order` is the hint shown in the empty field: a warning when `isNotice`.
    void init_ok(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey, std::string title,
                 std::string text, std::string order, bool isMultiLine, bool isNotice);
    void Button_OK();

private:
    void OnClosing() override;

    Ref<Widget> m_bodyFramel;
    Ref<Label> m_titleLabel;
    Ref<TextField> m_textInput;
    std::string m_Ok_return;
    Handler eventBtn;
};

}  // namespace zq
