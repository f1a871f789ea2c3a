/*
 * Chooses a background once, when the object is created, from the list that belongs to the running
 * mode, and then checks the camera in every frame. Both overrides pass through BGMPlayer::OnFrame
 * first, so the music is attended to before the scenery. BGLotto works apart from this, on its own
 * list and an index kept with the player.
 */
#include "game/screens/scenery/BGCollecter.h"

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Screen.h"
#include "engine/ui/widgets/Picture.h"
#include "game/player/PlayerManager.h"
#include "game/screens/RunningGame.h"

namespace zq {
namespace {

constexpr float kReferenceCameraSize = 5;

}  // namespace

ZQ_BEHAVIOUR(BGCollecter);

void BGCollecter::Describe(Schema<BGCollecter>& schema) {
    schema.Inherit<BGMPlayer>();
    schema.Field(ZQ_MEMBER(bgs));
    schema.Field(ZQ_MEMBER(classicBackgrounds));
    schema.Field(ZQ_MEMBER(stageBackgrounds));
    schema.Field(ZQ_MEMBER(pvpBackgrounds));
    schema.Field(ZQ_MEMBER(Renderer));
    schema.Field(ZQ_MEMBER(ingameCam));
    schema.Field(ZQ_MEMBER(screenWidget));
    schema.Handler(ZQ_MEMBER(BGLotto));
}

void BGCollecter::OnCreate() {
    BGMPlayer::OnFrame();
    RandomBackground();
}

void BGCollecter::OnFrame() {
    BGMPlayer::OnFrame();
    FitCamera();
}

void BGCollecter::RandomBackground() {
    const auto showAny = [this](const std::vector<TexturePtr>& choice) {
        // The upper bound is the list's size, so Range has to exclude it. An empty list leaves the
        // picture as it is.
        if (!choice.empty()) Renderer->SetImage(choice[Dice::Range(0, static_cast<int>(choice.size()))]);
    };
    switch (RunningGame::Mode()) {
        case GameMode::STAGE: return showAny(stageBackgrounds);
        case GameMode::CLASSIC: return showAny(classicBackgrounds);
        case GameMode::PVP: return showAny(pvpBackgrounds);
        default: return;
    }
}

void BGCollecter::BGLotto() {
    if (bgs.empty()) return;
    int& kind = PlayerManager::Instance()->bgKind;
    // Wraps at the end: with three pictures, 2 is followed by 0. `kind` is a reference, so the
    // player's own value moves on.
    kind = (kind + 1) % static_cast<int>(bgs.size());
    Renderer->SetImage(bgs.at(kind));
}

void BGCollecter::FitCamera() {
    const float scale = std::max(screenWidget->Height() / Screen::kReferenceHeight, 1.0F);
    // `bgscale` starts at 0 and `scale` is at least 1, so the first frame with the reference width
    // sets the camera. At 1.2 times the reference height the size becomes 6.
    if (screenWidget->Width() != Screen::kReferenceWidth || scale == bgscale) return;
    bgscale = scale;
    ingameCam->SetOrthographicSize(kReferenceCameraSize * bgscale);
}

}  // namespace zq
