#pragma once

#include "game/frame/popups/Popup.h"

namespace zq {

/// The game scene's request for a rating, for when `PlayerManager::NeedOpenStarRatingPopup` holds.
class ScriptPopupStarRating final : public Popup {
public:
    static void Describe(Schema<ScriptPopupStarRating>& schema);

    /// Opens the Android store's page, whatever the platform.
    void RatingNow();
    void RatingLater();
    void DoNotRating();

    // For templates to bind.
    void Button_OK() {}
    void Button_CANCEL() {}

private:
    void OnStart() override;
    void OnBackKey() override { RatingLater(); }
};

}  // namespace zq
