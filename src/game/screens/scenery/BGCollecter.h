#pragma once

#include <vector>

#include "engine/graphics/Texture.h"
#include "game/frame/addons/BGMPlayer.h"

namespace zq {

class Camera;
class Picture;
class Widget;

/// Picks the game scene's background, switches its music and fits the camera to a tall screen.
class BGCollecter : public BGMPlayer {
public:
    static void Describe(Schema<BGCollecter>& schema);

    /// One of those for the present mode.
    void RandomBackground();
    /// The next of `bgs`.
    void BGLotto();

private:
    void OnCreate() override;
    void OnFrame() override;
    void FitCamera();

    std::vector<TexturePtr> bgs;
    std::vector<TexturePtr> classicBackgrounds;
    std::vector<TexturePtr> stageBackgrounds;
    std::vector<TexturePtr> pvpBackgrounds;
    Ref<Picture> Renderer;
    Ref<Camera> ingameCam;
    Ref<Widget> screenWidget;
    float bgscale = 0;
};

}  // namespace zq
