#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

class AF_SPRITE_ANI;
class SceneMain;
class Widget;

/// The title screen, shown on the first entry of the main scene in a run.
class MainBGUI final : public Behaviour {
public:
    static void Describe(Schema<MainBGUI>& schema);

    void RandomBackground();
    /// Leaves the title, so that the start-up checks can begin.
    void EnterToMain();

private:
    void OnCreate() override;
    void Hide();
    void ShowBackLayer(const std::string& file, Vec2 artSize);

    static inline bool firstJoin = true;

    /// Animation files, without their extension.
    std::vector<std::string> BGname;
    Ref<AF_SPRITE_ANI> mainAnimtaion;
    /// Stretched over the screen, for a file with the setting "backsize".
    Ref<AF_SPRITE_ANI> background;
    /// Shown instead, for a file with the setting "backcolor".
    Ref<Widget> colorBackground;
    Ref<Widget> screenWidget;
    Ref<SceneObject> popupParent;
    Ref<SceneMain> m_scene;
    float bgCorrectionValue = 0.3F;
    bool isAnimationTitle = true;
};

}  // namespace zq
