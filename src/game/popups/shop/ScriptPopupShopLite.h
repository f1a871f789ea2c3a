#pragma once

#include <array>

#include "game/popups/shop/ItemShop.h"

namespace zq {

class Label;
struct RewardAdResult;

/// The shop of the main scene, the game scene and the duel screens: stars for a video, balls, and the server's items.
/// A tab that is asked for shows on the next frame.
class ScriptPopupShopLite : public ItemShop {
public:
    enum class NOW_TAB { NONE = -1, STAR, BALL, PAKAGE };

    static void Describe(Schema<ScriptPopupShopLite>& schema);

    void OpenCoinTab() { m_NOW_TAB = NOW_TAB::STAR; }
    void OpenBallTab() { m_NOW_TAB = NOW_TAB::BALL; }
    void OpenPakageTab() { m_NOW_TAB = NOW_TAB::PAKAGE; }
    void OpenTab();
    /// Bought items fly to where that object is now.
    void Link_Label(Ref<SceneObject> target) { m_Fly_item_target = target->WorldPosition(); }

    /// Whether the player has that many stars; if not, a box says so.
    bool BuyBallCheck(int price);
    void Show_VideoAd();
    void Show_Tapjoy();

    void CallBack(const std::string& type) override;
    /// Also tells the scene.
    void Closed();

private:
    void OnStart() override;
    void OnFrame() override;
    std::vector<ItemRows*> ItemLists() override { return {&m_RowBase_item}; }
    ItemRows* ListFor(const Item& item, const ItemPrice& record) override;
    Vec3 FlyTarget() const override { return m_Fly_item_target; }
    void RewardVideo(const RewardAdResult& result);

    NOW_TAB m_NOW_TAB = NOW_TAB::NONE;
    NOW_TAB m_REAL_TAB = NOW_TAB::NONE;
    std::array<Ref<SceneObject>, 3> m_tab_objects;
    /// The marks of the selected tab.
    std::array<Ref<SceneObject>, 3> m_tab_buttons;
    ItemRows m_RowBase_item;
    Vec3 m_Fly_item_target{0};
    Ref<Label> m_Label_Gem;
    Ref<Label> m_Label_StageMoney;
};

}  // namespace zq
