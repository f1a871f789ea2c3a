#pragma once

#include <optional>

#include "base/DateTime.h"
#include "game/ads/popups/OfferPopup.h"

namespace zq {

class CustomBannerAd;
class FbNativeAdTarget;
class SpriteSelector;

/// Asks whether to quit, or presents the maker's other games. Both faces pay stars, once a day, for a visit of more
/// than five seconds to the maker's page.
class ScriptPopupExit : public OfferPopup {
public:
    static void Describe(Schema<ScriptPopupExit>& schema);
    static Color GetGrayColor(Color color);

    /// The text is not shown: the template has its own.
    void init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                     const std::string& cancelMethod, std::string cancelKey, std::string title, const std::string& text,
                     POPUP_TYPE viewType);

    void Click_URL(Ref<SceneObject> row);
    void Click_OUR_COMPANY();
    void CallBack(const std::string& type);
    void ActiveFbNativeAd() const;
    void Quit() const;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnApplicationPause(bool isPaused) override;
    void OnClosing() override;
    void OnDestroy() override;

    void ShowFace();
    Routine Check_List();
    bool IsRewardDue() const;
    void ShowReward() const;
    void AnnounceReward();

    Ref<SceneObject> m_ExitUIObject;
    Ref<SceneObject> m_OtherUIObject;
    Ref<SpriteSelector> spriteSelector;
    Ref<SceneObject> OtherIcon;
    Ref<SceneObject> ExitIcon;
    Ref<FbNativeAdTarget> FbNativeAd;
    /// Lies behind the large banner.
    Ref<SceneObject> m_adPanel;

    // The same games as icons.
    Ref<Panel> m_3_item_panel;
    PosterList m_3_item_rowObj;
    Ref<SceneObject> m_3_item_scroll;

    // The reward's display. A template may name the same objects for both faces.
    Ref<SceneObject> m_other_star;
    Ref<SceneObject> m_exit_star;
    Ref<Label> m_other_time;
    Ref<Label> m_exit_time;
    Ref<SceneObject> m_other_alpha;
    Ref<SceneObject> m_exit_alpha;

    /// When the player left for the maker's page.
    std::optional<DateTime> m_clickTime;
    /// From when the reward is due.
    DateTime m_reloadTime;
    /// 0 once it has been granted.
    int m_addGem = 20;
    Ref<CustomBannerAd> m_coveredBanner;
};

}  // namespace zq
