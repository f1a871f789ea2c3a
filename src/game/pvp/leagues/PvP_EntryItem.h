#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;
class Sprite;

enum class OpenType { None, Rating, StageClear, Buy, Lock };

/// One league in the list. Its object carries the button, whose click is this behaviour's to bind.
class PvP_EntryItem : public Behaviour {
public:
    static void Describe(Schema<PvP_EntryItem>& schema);

    /// `id` counts from 1. `action` runs when the league has been chosen.
    void Init(int id, int entryPrice, int victoryReward, std::function<void()> action, int onlineUser, bool openState);
    void UpdateItem(bool openState);

    /// Sets the terms of the next duel and begins the search. The bet is taken only when there is an opponent.
    void SetBettingPrice();
    // Offer the fourth and the fifth league for sale.
    void PricePaymentRequest1();
    void PricePaymentRequest2();
    void OpenShopPopup() const;
    void CallBack(const std::string& type);

    OpenType openType = OpenType::Lock;

private:
    void ShowCondition() const;
    void PopupPuchase(std::string okKey);
    void ItemPaymentSuccess1();
    void ItemPaymentSuccess2();
    void ItemPaymentcancel();
    void Pay(int cost, bool& isBought, const std::string& key);
    void OfferShop();

    /// The parent of its message boxes.
    Ref<SceneObject> popupTransform;
    Ref<Label> rewardLabel;
    Ref<Label> priceLabel;
    Ref<Label> onlineUsercount;
    Ref<Label> OpenConditionLabel;
    Ref<SceneObject> lockObject;
    /// What an open league shows in the lock's place.
    Ref<SceneObject> m_entryObject;
    /// The sprites that are grey while the league is locked.
    std::vector<Ref<Sprite>> m_frames;

    int entryId = 0;
    int price = 0;
    int reward = 0;
    bool opened = false;
    std::function<void()> closeAction;
    /// The offer to visit the shop.
    Ref<SceneObject> willDestroyObject;
};

}  // namespace zq
