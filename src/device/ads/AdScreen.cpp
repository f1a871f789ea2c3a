/*
 * Shows a full-screen placeholder built from a template, and counts the game as away until it
 * ends. The buttons, the back key and the end of a video reach the handlers by name, and closing
 * and finishing meet in `End`.
 */
#include "device/ads/AdScreen.h"

#include "device/Application.h"
#include "device/ads/AdNetworks.h"
#include "device/services/Wording.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"

namespace zq::device {

ZQ_BEHAVIOUR(AdScreen);

void AdScreen::Describe(Schema<AdScreen>& schema) {
    schema.Field("still", &AdScreen::m_still);
    schema.Field("video", &AdScreen::m_video);
    schema.Handler(ZQ_MEMBER(Follow));
    schema.Handler(ZQ_MEMBER(Close));
    schema.Handler(ZQ_MEMBER(Finish));
}

void AdScreen::Show(Content content) {
    const Ref<SceneObject> root = LoadTemplate("device/AdScreen")->Instantiate();
    // Otherwise a scene change would destroy the screen without `End`, and the game would stay
    // away.
    root->SurviveSceneLoads();
    Wording::Translate(*root);
    const Ref<AdScreen> screen = root->Get<AdScreen>();
    (content.isVideo ? screen->m_video : screen->m_still)->SetActive(true);
    screen->m_content = std::move(content);

    Input::CaptureBackKey({screen, "Close"});
    Application::Leave(Application::Absence::Covered);
}

void AdScreen::Follow() {
    m_content.onClicked();
    AdNetworks::FollowAd();
}

void AdScreen::End(bool wasWatchedToTheEnd) {
    // Closing and finishing can both arrive before the object is gone. Only the first counts, so
    // `Return` and `onClosed` run once for each `Show`.
    if (Object().IsDoomed()) return;
    Object().Destroy();
    Application::Return(Application::Absence::Covered);
    m_content.onClosed(wasWatchedToTheEnd);
}

}  // namespace zq::device
