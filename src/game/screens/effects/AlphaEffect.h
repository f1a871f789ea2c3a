#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class TweenAlpha;

/// Fades an outline in and out by the alpha tween on the outline's object, which is inactive while it is faded out.
class AlphaEffect : public Behaviour {
public:
    static void Describe(Schema<AlphaEffect>& schema);

    void ActiveAlpha();
    void DeactiveAlpha();

    bool ActiveAtStart = false;

private:
    void OnEnable() override;
    bool IsFadedOut() const;
    Routine HideOnceFaded();

    Ref<SceneObject> outlineEffect;
    Ref<TweenAlpha> outlineAlpha;
    float outlineAlphaFrom = 0;
};

}  // namespace zq
