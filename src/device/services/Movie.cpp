#include "device/services/Movie.h"

#include "device/services/Wording.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Label.h"

namespace zq::device {

Routine Movie::Play(std::string path) {
    const Ref<SceneObject> card = LoadTemplate("device/Movie")->Instantiate();
    card->SurviveSceneLoads();
    Wording::Translate(*card);
    card->GetBelow<Label>()->SetText(path);
    Current().played.push_back(std::move(path));

    // The card removes itself, so that it also goes when this routine is stopped.
    const Ref<Tween> playback = card->GetBelow<Tween>();
    playback->onFinished.Add(playback, [card] { card->Destroy(); });
    co_await WaitUntil([card] { return !card; });
}

}  // namespace zq::device
