#pragma once

#include "game/ads/popups/POPUP_TYPE.h"
#include "game/ads/promotion/PosterList.h"
#include "game/frame/popups/MessageBox.h"

namespace zq {

class Layout;
class Panel;

/// A dialog that carries the offer wall as a list, whose rows come to the middle in turn until the player touches it.
/// Its sections hang in one column from the top of the frame.
class OfferPopup : public MessageBox {
public:
    /// A message box's fields, and: m_frame, m_column, m_item_panel, m_item_rowObj.
    static void Describe(Schema<OfferPopup>& schema);

    void Press_URL();

protected:
    void OnClosing() override;

    /// Appends the offer's row, and waits for its picture.
    Routine ImageLoad(std::string productId, std::string imageUrl);
    void ResizeFrame(float extraHeight) const;
    /// Takes the list out, and its room with it.
    void HideList() const;
    /// `rest` makes the wait between two rows.
    void StartCentring(Wait (*rest)(double seconds));

    Ref<Widget> m_frame;
    Ref<Layout> m_column;
    Ref<Panel> m_item_panel;
    PosterList m_item_rowObj;
    POPUP_TYPE m_popup_type = POPUP_TYPE::EXIT;

private:
    Routine Scroll_List(Wait (*rest)(double seconds));

    RoutineHandle m_co_Wheel;
};

}  // namespace zq
