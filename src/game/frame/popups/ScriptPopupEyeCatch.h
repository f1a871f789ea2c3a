#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Overlay.h"

namespace zq {

class AF_SPRITE_ANI;
class CustomBannerAd;

/// The curtain between scenes. Once its animation has ended it loads the next scene, or without one removes itself.
/// The banner is hidden for as long as it exists.
class ScriptPopupEyeCatch : public Behaviour, public Overlay {
public:
    static void Describe(Schema<ScriptPopupEyeCatch>& schema);

    /// With `isFadeOut` it covers the screen, and otherwise uncovers it.
    void Init(bool isFadeOut, std::string moveScene);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    Ref<SceneObject> m_sprite;
    Ref<SceneObject> m_frame_back;
    Ref<AF_SPRITE_ANI> m_sprite_ani;
    std::string m_moveScene;
    Ref<CustomBannerAd> m_hiddenBanner;
};

}  // namespace zq
