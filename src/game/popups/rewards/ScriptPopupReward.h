#pragma once

#include <functional>

#include "game/frame/popups/Popup.h"

namespace zq {

class AdButton;
class ClipPlayer;
class Control;
class Label;

/// Shows an amount of stars after a short intro, and offers a video that grants them.
class ScriptPopupReward : public Popup {
public:
    static void Describe(Schema<ScriptPopupReward>& schema);

    /// `callback` runs as the popup begins to close.
    void Init(int reward, std::function<void()> callback);
    void ShowAd();
    /// Ends the intro.
    void AnimationClose() { ShowIntro(false); }

private:
    void OnStart() override;
    void OnOpened() override;
    void OnBackKey() override;
    void OnClosing() override;
    void ShowIntro(bool isShown);
    Routine PlayIntro();

    Ref<Label> m_RewardLabel;
    Ref<AdButton> m_BtnOk;
    Ref<Control> m_BtnClose;
    Ref<ClipPlayer> animation;
    Ref<SceneObject> mainObject;
    bool PlayAnimation = true;
    std::function<void()> closeCallback;
};

}  // namespace zq
