#pragma once

#include "engine/scene/Behaviour.h"
#include "game/ads/promotion/PosterList.h"

namespace zq {

class Panel;
class Table;

/// A carousel of the maker's other games, in a new order each time. It moves on by one every few seconds of unscaled
/// time, animates the icon in front, and rests when it is touched.
class WidgetMoreGameAd : public Behaviour {
public:
    enum class AD_TYPE { LONG, ICON, ICON_ANI };

    static void Describe(Schema<WidgetMoreGameAd>& schema);

    /// Once, after its object has been shown.
    void Init();
    void Press_URL();
    void Click_URL(Ref<SceneObject> row);
    /// Ends a move. The row that has left on the left comes back on the right, unless `_onlyFind`.
    void Swipe(bool _onlyFind);

private:
    void OnFrame() override;
    Routine Check_List();
    Routine ImageLoad(Ref<SceneObject> row, std::string imageUrl);

    /// The table's x between moves.
    float Origin() const;
    void PlaceTable(float x) const;
    void Move();
    /// Takes back that share of what the player has scrolled.
    void Unscroll(float share) const;
    void SnapOnceLetGo();
    Ref<SceneObject> RowInFront() const;
    void ShowFrame(Ref<SceneObject> row, int frame) const;

    Ref<Panel> m_item_panel;
    Ref<Table> m_item_table;
    PosterList m_item_rowObj;
    /// Hidden until there is something to show.
    Ref<SceneObject> m_backImage;
    AD_TYPE m_AD_TYPE = AD_TYPE::ICON_ANI;
    /// Between two moves.
    float m_stopTime = 4;

    /// What is left of the rest after a touch.
    float m_isScrollStop = -10;
    bool m_wantsSnap = false;
    bool m_doScroll = false;
    /// Since the last move ended.
    float m_dtNext = -5;
    Ref<SceneObject> m_item_Fst;
};

}  // namespace zq
