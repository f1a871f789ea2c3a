/*
 * Draws native ads with the game's widgets and answers the ad network's questions about their size
 * and position. Width, height and corners are all taken from `Frame()`, so a view measured by
 * another widget overrides that one method. Texts, pictures and the AdChoices action come from
 * `FbNativeAdObject`, whereas `OnButtonActionChanged` belongs to the network's own view interface.
 * The subtitle and the AdChoices link have no override here and are ignored.
 */
#include "game/ads/native/FbNativeAdViews.h"

#include "device/Phone.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Screen.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Picture.h"

namespace zq {
namespace {

// `point` is in the widget's own coordinates; the depth comes from the object, as the point has
// none.
Vec3 InWorld(const Widget& widget, Vec2 point) {
    return {widget.Object().WorldTransform().Point(point), widget.Object().WorldPosition().z};
}

}  // namespace

ZQ_BEHAVIOUR(FbNativeAdBannerNgui);
ZQ_BEHAVIOUR(FbNativeAdCoverNgui);
ZQ_BEHAVIOUR(FbNativeAdCoverEngineUi);

void FbNativeAdBannerNgui::Describe(Schema<FbNativeAdBannerNgui>& schema) {
    // The widget members are private and have no setter, so a new one must be listed here to be
    // filled.
    schema.Field(ZQ_MEMBER(ViewObject));
    schema.Field(ZQ_MEMBER(BackgroundSprite));
    schema.Field(ZQ_MEMBER(TitleLabel));
    schema.Field(ZQ_MEMBER(IconTexture));
    schema.Field(ZQ_MEMBER(MessageLabel));
    schema.Field(ZQ_MEMBER(ActionButton));
    schema.Field(ZQ_MEMBER(ActionButtonLabel));
    schema.Field(ZQ_MEMBER(AdChoicesButton));
    schema.Field(ZQ_MEMBER(AdChoicesTexture));
    schema.Field(ZQ_MEMBER(IconTextureButton));
}

// Needs the background sprite to be set, unless a subclass overrides this.
const Widget& FbNativeAdBannerNgui::Frame() const {
    return *BackgroundSprite;
}

float FbNativeAdBannerNgui::GetWidth() const {
    return Frame().Width();
}

float FbNativeAdBannerNgui::GetHeight() const {
    return Frame().Height();
}

Vec3 FbNativeAdBannerNgui::GetBottomLeft() const {
    return InWorld(Frame(), Frame().LocalRect().min);
}

Vec3 FbNativeAdBannerNgui::GetTopRight() const {
    return InWorld(Frame(), Frame().LocalRect().max);
}

Rect FbNativeAdBannerNgui::GetScreenSize() const {
    return {Vec2(0), Screen::Size()};
}

bool FbNativeAdBannerNgui::CheckAlpha(float minAlpha) const {
    const Ref<Panel> panel = Get<Panel>();
    // Without a panel the check passes. For a minimum of 0.9, an alpha of 0.9 passes and 0.89 does
    // not.
    return !panel || panel->Alpha() >= minAlpha;
}

void FbNativeAdBannerNgui::SetOnlyAction(Ref<Control> button, const std::function<void()>& action) {
    if (!button) return;
    // The view is reused for ad after ad, so without this a click would also run the actions of
    // former ads. Listeners added by others go too.
    button->onClick.Clear();
    button->onClick.Add(this, action);
}

void FbNativeAdBannerNgui::OnButtonActionChanged(std::function<void()> action) {
    SetOnlyAction(ActionButton, action);
    SetOnlyAction(IconTextureButton, action);
}

void FbNativeAdBannerNgui::OnTitleChanged(const std::string& text) {
    TitleLabel->SetText(text);
}

void FbNativeAdBannerNgui::OnSocialContextChanged(const std::string& text) {
    MessageLabel->SetText(text);
}

void FbNativeAdBannerNgui::OnButtonLabelChanged(const std::string& text) {
    ActionButtonLabel->SetText(text);
}

void FbNativeAdBannerNgui::OnIconTextureChanged(TexturePtr texture) {
    // The icon may be absent; the labels and the AdChoices picture are needed.
    if (IconTexture) IconTexture->SetImage(std::move(texture));
}

void FbNativeAdBannerNgui::OnAdChoicesTextureChanged(TexturePtr texture) {
    AdChoicesTexture->SetImage(std::move(texture));
}

void FbNativeAdCoverNgui::Describe(Schema<FbNativeAdCoverNgui>& schema) {
    schema.Inherit<FbNativeAdBannerNgui>();
    schema.Field(ZQ_MEMBER(CoverTexture));
    schema.Field(ZQ_MEMBER(CoverTextureButton));
}

void FbNativeAdCoverNgui::OnButtonActionChanged(std::function<void()> action) {
    // `action` is passed as a copy because it is used again below.
    FbNativeAdBannerNgui::OnButtonActionChanged(action);
    SetOnlyAction(CoverTextureButton, action);
}

void FbNativeAdCoverNgui::OnCoverTextureChanged(TexturePtr texture) {
    CoverTexture->SetImage(std::move(texture));
}

void FbNativeAdCoverEngineUi::Describe(Schema<FbNativeAdCoverEngineUi>& schema) {
    schema.Inherit<FbNativeAdCoverNgui>();
}

Rect FbNativeAdCoverEngineUi::GetScreenSize() const {
    return {Vec2(0), Screen::Size() * static_cast<float>(device::Phone::Current().dpi)};
}

const Widget& FbNativeAdCoverEngineUi::Frame() const {
    // Needs a widget on this object; the inherited background sprite plays no part in the
    // measuring.
    return *Get<Widget>();
}

}  // namespace zq
