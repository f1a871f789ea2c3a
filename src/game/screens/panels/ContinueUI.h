#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Overlay.h"

namespace zq {

class Label;
class PopupParent;

/// Offers to go on with a lost board, for stars or a video, until a countdown runs out and the result opens.
/// It is part of the scene: activating its object makes the offer.
class ContinueUI : public Behaviour, public Overlay {
public:
    static void Describe(Schema<ContinueUI>& schema);

    void StarReattack();
    /// For a video.
    void ReAttack();
    void CountFast() { retryTime -= 1; }
    void CallBack(const std::string& answer);

    // Each holds the countdown while another dialog is up; the host clears them.
    bool gameExitPause = false;
    bool poorPause = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    void ShowButtons();
    void CountDown();
    void OpenResult();
    void Grant();
    void VideoFalse();

    Ref<Label> retryLabel;
    Ref<SceneObject> starButton;
    Ref<SceneObject> watchButton;
    Ref<Label> starPrice;
    Ref<PopupParent> PopPa;

    float retryTime = 0;
    int nowCount = 0;
    /// A video is running, or the countdown has ended.
    bool pause = false;
    bool resetStage = false;
    Vec3 m_watchButtonHome{0};
};

}  // namespace zq
