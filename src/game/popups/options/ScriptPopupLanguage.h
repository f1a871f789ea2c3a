#pragma once

#include "game/frame/popups/Popup.h"
#include "game/frame/popups/RowList.h"

namespace zq {

/// Lists the languages under their own names. A pick restarts the game, so that every text and the login follow it.
class ScriptPopupLanguage final : public Popup {
public:
    static void Describe(Schema<ScriptPopupLanguage>& schema);

    void SetLayout();
    void ClickLang(Ref<SceneObject> row);
    void CallBack(const std::string& type);

private:
    void OnStart() override { SetLayout(); }

    /// Each row stands for a code of `Net_ST::m_LANG`.
    RowList<std::string> m_RowBase_item;
    Color m_Basic_Color;
    Color m_Selected_Color;
};

}  // namespace zq
