#include "game/frame/startup/ScriptPopupPolicy.h"

#include "device/services/Links.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomBannerAd.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

void OpenPage(const std::string& korean, const std::string& english) {
    device::Links::Open(Net_ST::I().m_LANG == "ko" ? korean : english);
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupPolicy);

void ScriptPopupPolicy::Describe(Schema<ScriptPopupPolicy>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_toggle_apply1));
    schema.Field(ZQ_MEMBER(m_toggle_apply2));
    schema.Field(ZQ_MEMBER(m_buttonOk));
    schema.Handler(ZQ_MEMBER(Click_Apply));
    schema.Handler(ZQ_MEMBER(Close_Back));
    schema.Handler(ZQ_MEMBER(CALL_TERMS_OF_USE));
    schema.Handler(ZQ_MEMBER(CALL_PRIVACY));
}

void ScriptPopupPolicy::Init_Callback(Ref<Behaviour> sender, const std::string& method, std::string agreeKey,
                                      std::string refuseKey) {
    Popup::Init_Callback(sender, method, "");
    m_Callback_return_ok = std::move(agreeKey);
    m_Callback_return_cancel = std::move(refuseKey);
}

void ScriptPopupPolicy::OnStart() {
    m_hidesBanner = true;
    G::Ads().BannerAd()->SetViewStateRef(false);
    ShowConsent();
}

void ScriptPopupPolicy::OnFrame() {
    ShowConsent();
    Popup::OnFrame();
}

void ScriptPopupPolicy::OnDestroy() {
    if (m_hidesBanner) G::Ads().BannerAd()->SetViewStateRef(true);
}

void ScriptPopupPolicy::ShowConsent() {
    const bool hasConsent = m_toggle_apply1->IsOn() && m_toggle_apply2->IsOn();
    // The button's colour is in its picture, where a grey tint would not reach it.
    m_buttonOk->Get<Sprite>()->SetGrey(!hasConsent);
    m_buttonOk->SetEnabled(hasConsent);
}

void ScriptPopupPolicy::CloseWith(const std::string& key) {
    if (!IsReady()) return;
    m_Callback_return = key;
    Close();
}

void ScriptPopupPolicy::CALL_TERMS_OF_USE() {
    OpenPage(G::BuildSettings().LinkUrl_KO_TERMS_OF_USE, G::BuildSettings().LinkUrl_EN_TERMS_OF_USE);
}

void ScriptPopupPolicy::OpenPrivacyPolicy() {
    OpenPage(G::BuildSettings().LinkUrl_KO_PRIVACY, G::BuildSettings().LinkUrl_EN_PRIVACY);
}

}  // namespace zq
