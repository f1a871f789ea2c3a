#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

class BallSlot;
class Grid;
class Label;
class ScriptPopupShopLite;
class Sprite;

/// The shop's tab of balls: a slot for every kind, and a closer look at one of them.
class BallUI : public Behaviour {
public:
    static void Describe(Schema<BallUI>& schema);

    /// Fills every slot again.
    void ResetState();
    void SlotPreview(Ref<SceneObject> slot);
    bool BuyBallCheck(int price);

private:
    void OnStart() override;
    void MakeSlots();
    void UpdatePreview(int id);
    void UpdateInvenBallCount();

    Ref<Sprite> m_selectedBallImage;
    Ref<Label> m_selectedBallName;
    Ref<Label> m_selectedBallSize;
    Ref<Label> m_selectedBallSkill;
    Ref<Label> m_selectedBallDesc;
    Ref<Label> invenBallCountLabel;
    Ref<ScriptPopupShopLite> UImama;
    /// The grid's first child, hidden.
    Ref<BallSlot> slotSample;
    Ref<Grid> slotGrid;
    /// In the order shown.
    std::vector<Ref<BallSlot>> slotList;
};

}  // namespace zq
