#pragma once

#include <string>

#include "engine/audio/SoundClip.h"
#include "game/net/MSG_TYPE.h"
#include "game/pvp/popups/VersusPopup.h"

namespace zq {

class ClipPlayer;
class SoundSource;
class Sprite;

/// Who won, and the player's new rating. However it closes, the main scene follows.
class PVP_ScriptPopupResult : public VersusPopup {
public:
    static void Describe(Schema<PVP_ScriptPopupResult>& schema);

    /// `currentPoint` is the new rating; empty against the AI.
    void Init(Ref<SceneObject> popupParent, const MatchingData& matchingData, PVP_RESULT result,
              const std::string& currentPoint);

    void OpenRankingPopup() const;
    void ClickHomeButton() { Close(); }
    /// Searches again in the same league, if the stars suffice.
    void ContinueMatching();

private:
    void InitByResult(PVP_RESULT result) const;
    void ShowRating(const std::string& currentPoint) const;
    void Leave() const;

    Ref<SceneObject> m_PopupParent;
    Ref<SceneObject> RankingPopupPrefab;
    Ref<ClipPlayer> animation;
    /// Holds the sound of a draw.
    Ref<SoundSource> SoundPlayer;
    SoundClip WinSoundClip;
    SoundClip LoseSoundClip;

    Ref<SceneObject> drawLabel;
    Ref<SceneObject> user1CoinImage;
    Ref<SceneObject> user1ResultLabel_Win;
    Ref<SceneObject> user1ResultLabel_Lose;
    Ref<SceneObject> myStarEffect;
    Ref<SceneObject> user2CoinImage;
    Ref<SceneObject> user2ResultLabel_Win;
    Ref<SceneObject> user2ResultLabel_Lose;
    Ref<SceneObject> enemyStarEffect;

    Ref<Sprite> arrowSprite;
    Ref<Label> myEloPintLabel;
    Ref<Label> DiffrenceLabel;

    bool matchRefind = false;
};

}  // namespace zq
