/*
 * Plays a curtain animation and acts when it stops. Init picks the animation and the next scene,
 * and must run before the first frame because OnFrame reads the sprite animation found there.
 * OnFrame waits for m_isPause, then loads the scene or destroys the object. OnStart hides the
 * current banner and OnDestroy shows it again.
 */
#include "game/frame/popups/ScriptPopupEyeCatch.h"

#include "base/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/ui/tweens/TweenPlayer.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomBannerAd.h"
#include "game/ads/native/CustomFbNativeAd.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"
#include "game/screens/anim/AnimationIds.h"

namespace zq {
namespace {

/// Null for an edition that keeps the template's curtain.
const char* OwnCurtainOf(PublisherType edition) {
    switch (edition) {
        case PublisherType::Quintal: return "eyecatch_qt";
        case PublisherType::Tessaline: return "eyecatch_tess";
        case PublisherType::Velloran: return "eyecatch_vl";
        case PublisherType::Orbelin: return "eyecatch_ob";
        default: return nullptr;
    }
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupEyeCatch);

void ScriptPopupEyeCatch::Describe(Schema<ScriptPopupEyeCatch>& schema) {
    schema.Field(ZQ_MEMBER(m_sprite));
    schema.Field(ZQ_MEMBER(m_frame_back));
}

void ScriptPopupEyeCatch::Init(bool isFadeOut, std::string moveScene) {
    m_sprite_ani = m_sprite->Get<AF_SPRITE_ANI>();
    if (const char* file = OwnCurtainOf(G::BuildSettings().PublisherType)) {
        // A curtain of the edition's own names its animations "in" and "out"; the template's
        // curtain goes by the EYECATCH constants.
        m_sprite_ani->m_mesh_name = file;
        m_sprite_ani->SetAnimation(isFadeOut ? "out" : "in");
    } else {
        m_sprite_ani->SetAnimation(isFadeOut ? EYECATCH__ANI_OUT : EYECATCH__ANI_IN);
    }
    if (!m_sprite_ani->HasAnimation()) {
        Log::Error("The curtain has no animation, and is skipped");
        m_sprite_ani->SetEnabled(false);
        // OnFrame goes on only once this flag is set, so a curtain without an animation still
        // leads to the next scene or to its own removal.
        m_sprite_ani->m_isPause = true;
    }
    m_frame_back->SetActive(!isFadeOut);
    m_moveScene = std::move(moveScene);
}

void ScriptPopupEyeCatch::OnStart() {
    // Kept, so that OnDestroy shows the same banner that was hidden here, whichever is current by
    // then.
    m_hiddenBanner = CustomBannerAd::Current();
    if (m_hiddenBanner) m_hiddenBanner->SetViewStateRef(false);
    Get<TweenPlayer>()->PlayForward();
}

void ScriptPopupEyeCatch::OnFrame() {
    if (!m_sprite_ani->m_isPause) return;
    if (m_moveScene.empty()) return Object().Destroy();

    // With a banner hidden, the scene change is put off while the native ad is loading, and this
    // is tested again each frame. Without a banner the ad is not asked about.
    if (m_hiddenBanner && G::Ads().FbNativeAd()->IsLoading()) return;

    // A load that fails is not tried again.
    SetEnabled(false);
    LoadScene(m_moveScene);
}

void ScriptPopupEyeCatch::OnDestroy() {
    if (m_hiddenBanner) m_hiddenBanner->SetViewStateRef(true);
}

}  // namespace zq
