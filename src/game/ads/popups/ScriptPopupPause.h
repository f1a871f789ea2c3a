#pragma once

#include "game/ads/popups/OfferPopup.h"

namespace zq {

/// The game scene's pause dialog: OK goes home, cancel plays on, and a third button restarts.
class ScriptPopupPause : public OfferPopup {
public:
    static void Describe(Schema<ScriptPopupPause>& schema);

    void init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                     const std::string& cancelMethod, std::string cancelKey, std::string title, std::string text,
                     POPUP_TYPE viewType, const std::string& retryMethod, std::string retryKey);
    /// Leaves only the button that plays on. Every way out gives the same answer.
    void init_ok(Ref<Behaviour> sender, const std::string& okMethod, const std::string& okKey, std::string title);

    void Click_URL(Ref<SceneObject> row);
    void Click_OUR_COMPANY() const;

private:
    void OnStart() override { Start(Check_List()); }
    void OnBackKey() override;
    Routine Check_List();

    Ref<Control> retryButton;
    std::string m_retryReturn;
};

}  // namespace zq
