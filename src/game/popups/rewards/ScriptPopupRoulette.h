#pragma once

#include <array>
#include <functional>
#include <string>

#include "game/frame/popups/Popup.h"

namespace zq {

class ClickSound;
class Label;
class SoundSource;
class TweenRotation;
struct RewardAdResult;

/// The gift wheel. A spin costs 100 of the gift gauge or, failing that, a video, and pays before the wheel turns.
/// The prizes are what the template writes on the sectors.
class ScriptPopupRoulette : public Popup {
public:
    static constexpr int kGaugePerSpin = 100;

    static void Describe(Schema<ScriptPopupRoulette>& schema);

    /// By the chances of `GlobalDefines::Percentage`.
    static int GetRandomRewardIndex();

    /// `clickAction` runs at every press of a start button, and `closeAction` once the popup has closed.
    void Init(Ref<SceneObject> parent, std::function<void()> closeAction, std::function<void()> clickAction);
    void ClickStartButton();
    /// The template calls it again at the end of the closing animation, and that runs the close action.
    void Close();
    void CallBack(const std::string& type);

private:
    enum class ExcuteType { AD, GIFT };

    void OnCreate() override;
    void OnFrame() override;
    bool HasOpened() const override { return true; }
    void OnBackKey() override;

    bool CanSpin() const { return IsReady() && _isRouletteEnd; }
    void VideoEnded(const RewardAdResult& result);
    void Spin(ExcuteType paidBy);
    Routine SlowDown();
    void RouletteEnd();
    Routine ShowPrize(int stars, ExcuteType paidBy);
    void ShowSpinsLeft();
    void Raise(Ref<SceneObject> box) const;

    float dsiplayPopupDelay = 0.75F;
    Ref<SceneObject> startButtonByGague;
    Ref<SceneObject> startButtonByAd;
    Ref<SceneObject> resultSprite;
    Ref<Label> possibleCountLabel;
    Ref<SceneObject> closeButton;
    Ref<TweenRotation> rouletteSpiner;
    /// Each has a label named "rewardValue".
    std::array<Ref<SceneObject>, 6> itemPositions;
    Ref<SoundSource> _spinSoundSource;
    Ref<ClickSound> _rewardSoundSource;

    std::function<void()> _closeAction;
    std::function<void()> _clickAction;
    ExcuteType _excuteType = ExcuteType::GIFT;
    bool _isRouletteEnd = true;
    int _rewardValue = 0;
    float _destination = 0;
    /// How far from the middle of its sector the wheel stops.
    float _adjustAngleValue = 0;
    /// The length that the template gave the spin, which slowing down overwrites.
    float m_spinSeconds = 0;
    RoutineHandle m_video;
    RoutineHandle m_slowing;
};

}  // namespace zq
