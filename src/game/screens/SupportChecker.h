#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class BallSupport;
class BGCollecter;
class BlockSupport;
class Camera;
class FieldItemSupport;

/// Starts the game of a game scene, once the scene has lent its objects to the managers. A duel is started by its
/// match controller instead.
class SupportChecker final : public Behaviour {
public:
    static void Describe(Schema<SupportChecker>& schema);

    void Start_PVP_Game();

private:
    void OnCreate() override;
    void OnFrame() override;
    void SetCamSizeByScreenRatio();
    void StartGame();

    Ref<BallSupport> support_1;
    Ref<BlockSupport> support_2;
    Ref<FieldItemSupport> support_3;
    Ref<SceneObject> NoAdsObject;
    Ref<SceneObject> popupParent;
    Ref<BGCollecter> BackgroundCollecter;
    Ref<Camera> MainCamera;
    Ref<SceneObject> AdderTweenMarkObject;
    bool gameStarted = false;
    /// The map that the background was chosen for.
    int lastStage = 0;
};

}  // namespace zq
