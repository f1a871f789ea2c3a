#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// The marker on the stage to play next. A player who is rid of ads has another one.
class LastUnClearedStageFlag final : public Behaviour {
public:
    static void Describe(Schema<LastUnClearedStageFlag>& schema);

    void ChangeNoAdsVersion() { Show(IconType::NoAds); }
    void ChangeNormalVersion() { Show(IconType::Normal); }

private:
    enum class IconType { Normal, NoAds };

    void OnCreate() override;
    void Show(IconType type);

    Ref<SceneObject> normalIconSprite;
    Ref<SceneObject> noAdsIconSprite;
};

}  // namespace zq
