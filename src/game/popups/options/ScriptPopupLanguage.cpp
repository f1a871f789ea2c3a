/*
 * Shows a row for each language code and switches the game to the one that is clicked. SetLayout
 * fills the rows and marks the current language; ClickLang stores the choice in the session and in
 * the saved text before it calls MoveCi, so that the restart finds the new code.
 */
#include "game/popups/options/ScriptPopupLanguage.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/frame/toolkit/TableColumns.h"
#include "game/net/Net_ST.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupLanguage);

void ScriptPopupLanguage::Describe(Schema<ScriptPopupLanguage>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_RowBase_item));
    schema.Handler(ZQ_MEMBER(ClickLang));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ScriptPopupLanguage::SetLayout() {
    m_RowBase_item.Clear();
    // The index serves both as the position in kCodes and as the column of the "lang" table, so
    // the two must keep the same order.
    for (int column = 0; column < std::ssize(TABLE_LANG_X::kCodes); ++column) {
        const std::string code(TABLE_LANG_X::kCodes.at(column));
        const Ref<SceneObject> row = m_RowBase_item.Add(code);
        PartOf<Label>(row, "Label")->SetText(STM::I().Table_Text("lang", column, 0));
        row->Get<Sprite>()->SetSpriteName(code == Net_ST::I().m_LANG ? "row_current" : "row");
    }
    m_RowBase_item.Rewind();
}

void ScriptPopupLanguage::ClickLang(Ref<SceneObject> row) {
    const std::string* code = m_RowBase_item.RecordOf(row);
    if (!code) return;
    STM::I().SetLang_X(-1);
    Net_ST::I().m_LANG = *code;
    Net_ST::I().SAVETEXT("SELECT_LANG", *code);
    STM::I().MoveCi();
}

void ScriptPopupLanguage::CallBack(const std::string& type) {
    if (AnswerKey::Receive(type) == "ok_CI페이지로이동") STM::I().MoveCi();
}

}  // namespace zq
