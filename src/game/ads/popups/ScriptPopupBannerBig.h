#pragma once

#include <vector>

#include "game/ads/promotion/EventBanners.h"
#include "game/frame/popups/NetPopup.h"

namespace zq {

class CustomBannerAd;
class Label;
class Picture;
class Toggle;

/// Shows the server's big event banners one after the other, except those that the player has hidden for the day.
/// With none left to show it closes by itself.
class ScriptPopupBannerBig : public NetPopup {
public:
    static void Describe(Schema<ScriptPopupBannerBig>& schema);

    void Event(MSG_TYPE type, MSG_paser& reply) override;
    /// Steps to the next banner, and closes after the last.
    void Close();
    void Click_URL();
    void Click_OffView();

private:
    void OnStart() override;
    void OnFrame() override;
    void OnBackKey() override { Close(); }
    void OnClosing() override;
    void OnDestroy() override;

    void Keep(Obj_banner banner);
    Routine ImageLoad(std::size_t index);
    Routine Close_delay(std::size_t hidden);

    Ref<Toggle> m_toggle;
    Ref<Label> m_label_title;
    Ref<Picture> m_texture_poster;

    std::vector<Obj_banner> m_banners;
    std::size_t m_showNum = 0;
    /// The pictures of the banners that are hidden today.
    std::vector<std::string> m_ignoreList;
    Ref<CustomBannerAd> m_coveredBanner;
};

}  // namespace zq
