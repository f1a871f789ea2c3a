#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "game/screens/panels/ResultPanel.h"

namespace zq {

class ClickSound;
class ClipPlayer;
class Label;
class Sprite;
class TweenFill;

/// The result of a stage: its stars, then the gift gauge, which earns a spin of the roulette at every hundred, and
/// the news of a league that has opened. After a clear, playing on waits for the end of that show.
class StageClearUI : public ResultPanel {
public:
    static void Describe(Schema<StageClearUI>& schema);

    /// Right after the panel has been activated.
    void Init(bool success, bool isLeagueOpen);

    void NextGame();
    void ResetGame();
    /// The gift box.
    void ClickReward();
    void OpenRewardPopup();
    void CallBack(const std::string& answer);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    void ShowOutcome(bool success);
    Routine AfterStars(bool isLeagueOpen);
    void OpenUnlockPopup();
    void Play(int mapIndex);

    void PrepareGauge(bool success);
    void BlockGauageEffect(float from);
    Routine CountGaugeUp();
    void StageClearReward();
    void UpdateGauge();
    void ShowGaugeValue(int value);
    void LightGiftBox(bool hasSpin);
    void OpenRoulette();

    Ref<Label> resultLabel;
    Ref<Label> stageTitle;
    /// The first child of each is the lit star.
    std::array<Ref<SceneObject>, 3> scoreStars;
    Ref<ClipPlayer> StarAnimation;
    std::vector<Ref<SceneObject>> ClearObjectList;
    std::vector<Ref<SceneObject>> FaildObjectList;

    Ref<TweenFill> GaugeFill;
    Ref<Sprite> GaugeSprite;
    Ref<Label> GiftValueLabel;
    Ref<Sprite> GiftBoxSprite;
    Ref<SceneObject> giftEffect;

    SoundClip SuccessSoundClip;
    SoundClip FailSoundClip;
    Ref<ClickSound> ResultSoundPlayer;
    Ref<ClickSound> StarSoundPlayer;
    Ref<ClickSound> GaugeSoundPlayer;

    Ref<SceneObject> RewardPopup;
    Ref<SceneObject> PVP_UnlockPopup;

    /// Runs when the roulette closes.
    std::function<void()> NextPopupMethod;
    bool popupLoaded = false;
};

}  // namespace zq
