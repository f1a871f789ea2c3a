#pragma once

#include "game/popups/ranking/RankingPopup.h"

namespace zq {

/// The rankings of the classic game: this week's best scores, and the best of all time.
/// Its template calls `RankCall` once it has opened and after each change of tab; nothing else fills the list.
class ScriptPopupMultiRanking : public RankingPopup {
public:
    enum class TAB_TYPE { NONE, WEEKLY, BEST };

    static void Describe(Schema<ScriptPopupMultiRanking>& schema);

    /// Curtains and the reward's box open under `popParent`. Only with `isPopup` does the back key close it.
    void Init(Ref<SceneObject> popParent, bool isPopup);

    void OnWeeklyTabClicked() { SetTab(TAB_TYPE::WEEKLY); }
    void OnBestTabClicked() { SetTab(TAB_TYPE::BEST); }
    /// Uploads the player's scores, and then loads the current tab.
    void RankCall();
    void Show_LeaderBoard() const;
    void GameStart();

private:
    /// A copy that nobody has initialised is an ordinary popup of its parent.
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override { RemoveCurtain(); }
    void OnBackKey() override;

    void SetTab(TAB_TYPE tab);
    void ShowPlaceholders();
    void AnimateTabs();
    Routine CheckBehindCurtain();
    void RemoveCurtain();
    void RankEnd();
    bool IsWeekly() const { return m_tab_type == TAB_TYPE::WEEKLY; }

    std::string RewardListTitle() const override { return "보상 받기"; }
    void ShowOwnStanding(const Standing& own) override;
    void ShowRow(Ref<SceneObject> row, const std::string& nick, const Standing& standing, MSG_paser& reply) override;
    /// On the weekly tab `body` gives `room` up to the box, which shows what the standing earns.
    void ShowReward(const Standing& standing, Ref<SceneObject> box, Ref<SceneObject> body, float room) const;

    Ref<SceneObject> m_my_body;
    Ref<SceneObject> m_weekly_tab;
    Ref<SceneObject> m_best_tab;
    Ref<SceneObject> OnlineRoot;
    Ref<SceneObject> OfflineRoot;
    /// What belongs to the weekly tab alone.
    Ref<SceneObject> ListLine3;
    Color m_rank_emphasis;
    Color m_rank_base;

    Ref<SceneObject> PopParent;
    /// The curtain of a running reward check.
    Ref<SceneObject> m_loading;
    TAB_TYPE m_tab_type = TAB_TYPE::NONE;
    bool m_is_popup = false;
    bool m_lastNetConnected = false;

    bool m_isTapAnimation = false;
    float m_tapAnimationTimeBase = 0;
    /// From 0 to 1.
    float m_tapAnimationTime = 0;
};

}  // namespace zq
