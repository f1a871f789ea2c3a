#pragma once

#include <string>

#include "game/frame/popups/Popup.h"

namespace zq {

class AF_SPRITE_ANI;
class Label;

/// A box that rattles until it is tapped, bursts open, and shows the prize. Only then can it be closed.
class ScriptPopupGachaDetail : public Popup {
public:
    static void Describe(Schema<ScriptPopupGachaDetail>& schema);

    void Init(std::string title, std::string text);
    void Button_Open();

private:
    void OnOpened() override { SetState(UI_STATE::SHOW_LOOP_ANI); }
    void OnFrame() override;
    void OnClosing() override;

    Ref<AF_SPRITE_ANI> m_sprite;
    Ref<SceneObject> m_resultPopup;
    Ref<Label> m_titleLabel;
    Ref<Label> m_textLabel;
};

}  // namespace zq
