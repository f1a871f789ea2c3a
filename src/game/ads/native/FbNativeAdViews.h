#pragma once

#include "game/ads/native/FbNativeAdTarget.h"

namespace zq {

class Control;
class Label;
class Picture;
class Widget;

/// A strip: icon, title, message and call to action. The icon and its button may be absent.
class FbNativeAdBannerNgui : public FbNativeAdTarget {
public:
    static void Describe(Schema<FbNativeAdBannerNgui>& schema);

    float GetWidth() const override;
    float GetHeight() const override;
    Vec3 GetBottomLeft() const override;
    Vec3 GetTopRight() const override;
    Rect GetScreenSize() const override;
    Vec3 GetRotation() const override { return {0, 0, Object().WorldRotation()}; }
    bool CheckAlpha(float minAlpha) const override;

    void OnButtonActionChanged(std::function<void()> action) override;
    void OnTitleChanged(const std::string& text) override;
    void OnSocialContextChanged(const std::string& text) override;
    void OnButtonLabelChanged(const std::string& text) override;
    void OnIconTextureChanged(TexturePtr texture) override;
    void OnAdChoicesTextureChanged(TexturePtr texture) override;
    void OnAdChoicesActionChanged(std::function<void()> action) override { SetOnlyAction(AdChoicesButton, action); }

protected:
    /// An absent button is skipped.
    void SetOnlyAction(Ref<Control> button, const std::function<void()>& action);
    /// What the network measures.
    virtual const Widget& Frame() const;

private:
    Ref<Widget> BackgroundSprite;
    Ref<Label> TitleLabel;
    Ref<Picture> IconTexture;
    Ref<Label> MessageLabel;
    Ref<Control> ActionButton;
    Ref<Label> ActionButtonLabel;
    Ref<Control> AdChoicesButton;
    Ref<Picture> AdChoicesTexture;
    Ref<Control> IconTextureButton;
};

/// The same with a cover picture.
class FbNativeAdCoverNgui : public FbNativeAdBannerNgui {
public:
    static void Describe(Schema<FbNativeAdCoverNgui>& schema);

    void OnButtonActionChanged(std::function<void()> action) override;
    void OnCoverTextureChanged(TexturePtr texture) override;

private:
    Ref<Picture> CoverTexture;
    Ref<Control> CoverTextureButton;
};

/// The card without a background: it is measured by the widget on its own object, against the screen in dots.
class FbNativeAdCoverEngineUi final : public FbNativeAdCoverNgui {
public:
    static void Describe(Schema<FbNativeAdCoverEngineUi>& schema);

    Rect GetScreenSize() const override;

private:
    const Widget& Frame() const override;
};

}  // namespace zq
