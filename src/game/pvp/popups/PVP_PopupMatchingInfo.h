#pragma once

#include <string>

#include "game/pvp/popups/VersusPopup.h"

namespace zq {

class ClipPlayer;
class SoundSource;

/// Introduces the opponent and the prize. It offers the AI for the player to accept or decline; against a person it
/// plays its animation and closes.
class PVP_PopupMatchingInfo : public VersusPopup {
public:
    static void Describe(Schema<PVP_PopupMatchingInfo>& schema);

    void Init(Ref<Behaviour> sender, const std::string& yesMethod, std::string yesKey, const std::string& noMethod,
              std::string noKey, std::function<void()> action);
    void StartAnimation();

private:
    void OnBackKey() override;
    Routine WaitAnimation();

    Ref<Control> acceptButton;
    Ref<Control> cancelButton;
    /// Takes the buttons' place against a person.
    Ref<SceneObject> m_getReady;
    Ref<ClipPlayer> animation;
    /// Shows what a win pays.
    Ref<Label> bettingMoneyLabel;
    Ref<SoundSource> coinSoundSource;
    std::string m_Ok_return;
    std::string m_Cancel_return;
};

}  // namespace zq
