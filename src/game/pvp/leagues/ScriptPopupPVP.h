#pragma once

#include "game/frame/popups/Popup.h"

namespace zq {

class AdButton;
class Label;
class PvP_EntryContainer;

/// The door to duels: the player's rating and the five leagues. It is opened once the league tables are loaded.
class ScriptPopupPVP : public Popup {
public:
    static void Describe(Schema<ScriptPopupPVP>& schema);

    void OpenRankingPopup() const;
    /// On its package tab.
    void OpenShopPopup() const;

private:
    void OnStart() override;
    void OnBackKey() override;

    Ref<Label> RatingLabel;
    Ref<Control> btnClose;
    Ref<SceneObject> RankingPopupPrefab;
    Ref<SceneObject> ShopPopupPrefab;
    Ref<AdButton> adButton;
    Ref<PvP_EntryContainer> container;
};

}  // namespace zq
