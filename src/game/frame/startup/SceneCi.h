#pragma once

#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/net/NetEventReceiver.h"

namespace zq {

class AF_SPRITE_ANI;
class Label;

/// Runs the first scene, to which the game also returns to start afresh: the splash, the version check, the guest's
/// login and the terms, and then the next scene. Without a server it skips whatever needs one.
class SceneCi : public Behaviour, public NetEventReceiver {
public:
    enum class UI_STATE { CREATED, OPEN_ANI, CALL_VER, CHECK_POLICY };

    static void Describe(Schema<SceneCi>& schema);

    void CallBack(const std::string& type);
    void Event(MSG_TYPE type, MSG_paser& reply) override;

    /// Absent when another popup is open, unless this one `isMust`.
    Ref<SceneObject> Make_Popup(Ref<SceneObject> popupTemplate, bool isMust);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void Update_CREATED();
    void Update_OPEN_ANI();
    void Update_CHECK_POLICY();
    void Goto_Next_Scene();

    /// False while a tester is being told that this device is not registered for test ads.
    bool CheckTestDevice();
    Routine CheckVer();
    Routine SignIn();
    void EndIntro();
    // These two run on the application object, and so may outlive the scene.
    static Routine PlayIntro(Ref<SceneCi> scene);
    static Routine Check_QX_json();

    Ref<SceneObject> m_PopupPolicy;
    Ref<SceneObject> m_PopupParent;
    Ref<SceneObject> VideoBackground;
    Ref<Label> m_VerText;
    Ref<AF_SPRITE_ANI> m_ani_ci;
    bool m_isWaitAni = false;
    std::string m_move_scene;

    UI_STATE m_UI_SATATE = UI_STATE::CREATED;
    bool m_isEventSkip = false;
    bool m_isPushed = false;
    bool _isShowedIntro = false;
    std::optional<bool> _isCheckAdmobDeviceId;
};

}  // namespace zq
