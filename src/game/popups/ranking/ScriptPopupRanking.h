#pragma once

#include "game/popups/ranking/RankingPopup.h"

namespace zq {

class Picture;
class Sprite;

/// The ranking of duel ratings, with the first three on a podium and everybody's flag.
class ScriptPopupRanking : public RankingPopup {
public:
    static constexpr const char* kDuelRating = "elo_point";

    static void Describe(Schema<ScriptPopupRanking>& schema);

    /// Looks for a reward mail, whose box opens under `boxParent`, and then loads the ranking of that type.
    void Init(Ref<SceneObject> boxParent, const std::string& type);

private:
    Routine Load(Ref<SceneObject> boxParent, std::string type);

    std::string RewardListTitle() const override { return "랭킹 보상"; }
    void ShowOwnStanding(const Standing& own) override;
    void ShowRow(Ref<SceneObject> row, const std::string& nick, const Standing& standing, MSG_paser& reply) override;
    void ReadPageEnd(MSG_paser& reply) override;

    Ref<Sprite> m_flagImage;
    /// From the first place down, and hidden until it is taken.
    std::vector<Ref<Picture>> m_podium_flags;
    std::vector<Ref<Label>> m_podium_nicks;
    Ref<SceneObject> m_loading;
};

}  // namespace zq
