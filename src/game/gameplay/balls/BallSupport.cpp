/*
 * Hands the scene's objects to the ball manager: the scene fills the fields listed in Describe,
 * OnCreate copies them over, and OnDestroy stops a launch that would go on using them.
 */
#include "game/gameplay/balls/Ball.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/gameplay/aim/ArrowLiner.h"
#include "game/gameplay/balls/BallManager.h"

namespace zq {

ZQ_BEHAVIOUR(BallSupport);

void BallSupport::Describe(Schema<BallSupport>& schema) {
    schema.Field(ZQ_MEMBER(ballSample));
    schema.Field(ZQ_MEMBER(bcballSample));
    schema.Field("ballParent", &BallSupport::ballTransform);
    schema.Field("IngreLabel", &BallSupport::ballCountLabel);
    schema.Field(ZQ_MEMBER(ShootArrow));
    schema.Field(ZQ_MEMBER(ArrowMaker));
    schema.Field(ZQ_MEMBER(screenWidget));
    schema.Field(ZQ_MEMBER(continuePopup));
    schema.Field(ZQ_MEMBER(m_buttons));
}

void BallSupport::OnCreate() {
    // Copies just the part that both classes share through ShooterObjects; the manager's own state
    // stays untouched.
    static_cast<ShooterObjects&>(*BallManager::Instance()) = *this;
    inited = true;
}

void BallSupport::OnDestroy() {
    if (const Ref<BallManager> balls = BallManager::Instance()) balls->StopLaunching();
}

}  // namespace zq
