#pragma once

#include <string>

#include "game/frame/popups/NetPopup.h"
#include "game/frame/popups/RowList.h"

namespace zq {

class Label;
class Sprite;

/// Lists the prizes of a draw with their odds, and draws for 100 points. The server decides the prize.
class ScriptPopupGacha : public NetPopup {
public:
    static void Describe(Schema<ScriptPopupGacha>& schema);

    void Init(std::string name, std::string type);
    void OpenGacha();
    void ShowTable();
    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    struct GachaListInfo {
        std::string _ItemText;
        double weight = 0;
    };

    void ReadOdds(MSG_paser& reply);
    void ShowResult(const std::string& prize);
    void TakeRefusal();
    /// What the player has, and whether it pays for a draw.
    void ShowPoints() const;

    Ref<SceneObject> m_GachaDetail;
    Ref<Label> m_gacha_name;
    Ref<SceneObject> m_percent_button;
    Ref<SceneObject> m_percent_panel;
    Ref<Sprite> m_drawButton;
    RowList<GachaListInfo> m_row_item;

    std::string m_gacha_type;
    // Replies come in the order of their requests, so these tell which one a refusal answers.
    bool m_awaitsOdds = false;
    bool m_awaitsDraw = false;
};

}  // namespace zq
