#pragma once

#include <functional>

#include "game/frame/popups/Popup.h"
#include "game/frame/popups/RowList.h"

namespace zq {

class Sprite;

/// Lets the player pick the flag that goes with the nickname, from the atlas of its row template.
class ScriptPopupFlag final : public Popup {
public:
    static void Describe(Schema<ScriptPopupFlag>& schema);

    /// `clickAction` runs once a flag has been picked and stored; not when the chooser is dismissed.
    void Init(std::function<void()> clickAction) { m_ClickCallBack = std::move(clickAction); }
    void SetLayout();
    void ClickFlag(Ref<SceneObject> flag);

private:
    void OnStart() override { SetLayout(); }

    /// Answers the new row's sprite.
    Ref<Sprite> AddFlag(std::string_view code);
    /// Beside this popup, which it outlives.
    void OpenInfoPopup(const std::string& prev, const std::string& current) const;

    /// Each row stands for a country's code.
    RowList<std::string> m_RowBase_item;
    std::function<void()> m_ClickCallBack;
};

}  // namespace zq
