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

    /// Each row stands for a code of `Net_ST::m_LANG`; the current one's is marked by the sprite "row_current".
    RowList<std::string> m_RowBase_item;
};

}  // namespace zq
