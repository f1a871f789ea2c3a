#pragma once

#include <string>

#include "base/Easing.h"
#include "engine/scene/Behaviour.h"

namespace zq {

class Camera;
class Label;
class Panel;

/// Odd jobs that content can give to any object: buttons that hide, destroy or change the scene, following another
/// object, counting a label up, and turning with the camera. It runs on scaled time.
class NGUI_MYSET : public Behaviour {
public:
    static void Describe(Schema<NGUI_MYSET>& schema);

    void UTIL_Enable() { Object().SetActive(true); }
    void UTIL_Disable() { Object().SetActive(false); }
    /// Loads `m_target_scene`, without a curtain.
    void UTIL_씬이동();
    void UTIL_삭제(Ref<SceneObject> target) { target->Destroy(); }

    void SetEasing(Easing::Ease easingFunction, float seconds);
    /// Eases towards the target on one axis, and from then on stays on it.
    void UTIL_X추적(Ref<SceneObject> target) { BeginFollowing(target, m_isX_tracking); }
    void UTIL_Y추적(Ref<SceneObject> target) { BeginFollowing(target, m_isY_tracking); }
    /// Counts the object's label up from 0, and from then on keeps it at the end.
    void UTIL_숫자추적(Easing::Ease easingFunction, int endNum, float seconds);

private:
    void OnCreate() override;
    void OnFrame() override;
    void BeginFollowing(Ref<SceneObject> target, bool& isTracking);
    /// These three answer whether there is time left.
    bool RunClock();
    bool Follow(int axis);
    bool Count();
    float Eased(float start, float end) const;

    std::string m_target_scene;
    /// Replaces the object's sprite on iOS.
    std::string m_sprite_apple;
    /// The object's panel stays one depth above this one.
    Ref<Panel> m_basePanel;
    bool m_isSelfDelete = false;
    /// Deactivates the object when its sprite animation has ended.
    bool m_isSelfUnView_AF = false;

    Ref<Camera> m_camera;
    /// The world is flat, so z is the only axis to turn about.
    bool m_isCam_tracking_Z = false;

    Ref<SceneObject> m_target;
    bool m_isX_tracking = false;
    bool m_isY_tracking = false;
    Vec3 m_moveOrigin{0};

    bool m_isNum_tracking = false;
    Ref<Label> m_easingLabel;
    int m_easingLabel_endNum = 0;

    Easing::Ease m_easing = Easing::Ease::Linear;
    /// Counts down.
    float m_move_timeNow = 0;
    float m_move_timeMax = 0;
};

}  // namespace zq
