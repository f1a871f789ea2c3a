#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "game/gameplay/GlobalDefines.h"

namespace zq {

class ItemUseUI;
class Label;
class PopupClose;

/// The button of one paid item. It spends one from the player's stock if there is any, and otherwise stars.
/// A refusal is silent and costs nothing.
class ItemSlot : public Behaviour {
public:
    static void Describe(Schema<ItemSlot>& schema);

    void DoYourJob();

private:
    using Kind = GlobalDefines::g_UseItem;

    void OnEnable() override;
    void OnFrame() override;

    bool IsUsable() const;
    bool PayStars();
    void Apply();
    void ShowUsed(bool isUsed);

    int KindNumber() const { return static_cast<int>(kind); }
    std::string UsedKey() const;
    // The player's fields for this kind; null for a kind that has none.
    int* Stock() const;
    bool* UsedFlag() const;
    int Count() const;

    Kind kind = Kind::NONE;
    /// Only for a slot on a panel, which a use closes.
    Ref<PopupClose> close;
    Ref<ItemUseUI> UImama;
    Ref<Label> PriceLabel;
    Ref<SceneObject> coinImage;
    Ref<Label> countLabel;
    bool m_needUsedObj = false;
    Ref<SceneObject> m_usedObj;
    Ref<SceneObject> m_defaultObj;
};

}  // namespace zq
