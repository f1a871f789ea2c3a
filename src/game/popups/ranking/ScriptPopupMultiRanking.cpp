/*
 * Shows a weekly and an all-time ranking on two tabs, with placeholders while there is no
 * connection. SetTab stores the tab and the connection state, shows the matching objects and
 * starts an animation that OnFrame plays; on the weekly tab it may also start a reward check
 * behind a curtain. The list is filled on a separate path: RankCall saves the player's scores, and
 * its callback RankEnd requests the ranking of the current tab, which is drawn through
 * ShowOwnStanding and ShowRow. A tab must be set before RankEnd runs, or it throws.
 */
#include "game/popups/ranking/ScriptPopupMultiRanking.h"

#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/Anchor.h"
#include "engine/ui/layout/Table.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/main/StartGame.h"
#include "game/net/Net_ST.h"
#include "game/platform/PlatformManager.h"
#include "game/platform/games/GameSupportBase.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

constexpr const char* kWeekly = "score_week";
constexpr const char* kBest = "score_best";
constexpr const char* kLeaderboard = "LeaderboardId";

constexpr float kOwnRewardRoom = 100;
constexpr float kRowRewardRoom = 91;
constexpr Color kNamelessColor{0.5F, 0.5F, 0.5F, 1};

constexpr float kChosenFontSize = 54;
constexpr float kOtherFontSize = 40;
constexpr Color kChosenColor{1, 0.8117647F, 0.039215688F, 1};
constexpr Color kOtherColor{0.627451F, 0.627451F, 0.627451F, 1};
constexpr float kTabSeconds = 0.4F;
constexpr float kTabArrived = 0.99F;

/// `emphasis` is 1 for the chosen tab and 0 for the other.
void ShowTab(const SceneObject& tab, float emphasis) {
    const Color color = kOtherColor + (kChosenColor - kOtherColor) * emphasis;
    const Ref<Label> label = tab.GetBelow<Label>();
    // The fraction is cut off: an emphasis of 0.3 gives 44.2 and so a size of 44.
    label->SetFontSize(TruncateToInt(Lerp(kOtherFontSize, kChosenFontSize, emphasis)));
    label->SetTint(color);
    tab.GetBelow<Sprite>()->SetTint(color);
    // The button keeps a colour for each of its states, so all three are set to match the label
    // and the sprite.
    for (const Button::State state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed}) {
        tab.GetBelow<Button>()->SetStateColor(state, color);
    }
}

void Write(Ref<SceneObject> row, std::string_view part, std::string text, Color color) {
    const Ref<Label> label = PartOf<Label>(row, part);
    label->SetText(std::move(text));
    label->SetTint(color);
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupMultiRanking);

void ScriptPopupMultiRanking::Describe(Schema<ScriptPopupMultiRanking>& schema) {
    schema.Inherit<RankingPopup>();
    schema.Field(ZQ_MEMBER(m_my_body));
    schema.Field(ZQ_MEMBER(m_weekly_tab));
    schema.Field(ZQ_MEMBER(m_best_tab));
    schema.Field(ZQ_MEMBER(OnlineRoot));
    schema.Field(ZQ_MEMBER(OfflineRoot));
    schema.Field(ZQ_MEMBER(ListLine3));
    schema.Field(ZQ_MEMBER(m_rank_emphasis));
    schema.Field(ZQ_MEMBER(m_rank_base));
    schema.Handler(ZQ_MEMBER(OnWeeklyTabClicked));
    schema.Handler(ZQ_MEMBER(OnBestTabClicked));
    schema.Handler(ZQ_MEMBER(RankCall));
    schema.Handler(ZQ_MEMBER(Show_LeaderBoard));
    schema.Handler(ZQ_MEMBER(GameStart));
}

void ScriptPopupMultiRanking::Init(Ref<SceneObject> popParent, bool isPopup) {
    PopParent = popParent;
    m_is_popup = isPopup;
    SetTab(TAB_TYPE::WEEKLY);
}

void ScriptPopupMultiRanking::OnStart() {
    // A parent that is already set means that Init has run, and its choices must not be replaced
    // by these defaults.
    if (!PopParent) Init(Object().Parent(), true);
}

void ScriptPopupMultiRanking::OnFrame() {
    if (m_isTapAnimation) AnimateTabs();
    RankingPopup::OnFrame();
}

void ScriptPopupMultiRanking::OnBackKey() {
    if (m_is_popup) Close();
}

void ScriptPopupMultiRanking::Show_LeaderBoard() const {
    G::Platform().Game().ShowLeaderboardUi(kLeaderboard);
}

void ScriptPopupMultiRanking::GameStart() {
    StartGame(BlockManager::GameMode::CLASSIC, kNoStage, PopParent, "GameScene");
}

// ---- The tabs.

void ScriptPopupMultiRanking::SetTab(TAB_TYPE tab) {
    const bool isConnected = Net_ST::I().IsConnect();
    // Choosing the current tab again does nothing unless the connection has come or gone since.
    // The first call gets through because the type starts as NONE.
    if (tab == m_tab_type && isConnected == m_lastNetConnected) return;
    // Stored before the rest, because IsWeekly reads it below.
    m_tab_type = tab;
    m_lastNetConnected = isConnected;
    OnlineRoot->SetActive(isConnected);
    OfflineRoot->SetActive(!isConnected);
    ListLine3->SetActive(IsWeekly());

    if (!isConnected) {
        ShowPlaceholders();
    } else if (IsWeekly() && !rewardChecked && !m_loading) {
        // A curtain in m_loading means that a check is still running, so going to the other tab
        // and back does not start a second one.
        Start(CheckBehindCurtain());
    }
    m_isTapAnimation = true;
    // Both start at zero, so a change of tab in the middle of an animation plays the new one from
    // its beginning.
    m_tapAnimationTimeBase = m_tapAnimationTime = 0;
}

void ScriptPopupMultiRanking::ShowPlaceholders() {
    // Rows from an earlier connected visit would otherwise stay in the list.
    m_row_rank.Clear();
    m_finishDayLabel->SetText("");
    m_info_full_user->SetText("?");
    m_my_nick->SetText(WithoutDisguising(STD::I().m_myNick));
    m_my_rank->SetText("N/A");
    PartOf<Label>(m_my_reward, "Label_갯수")->SetText("?");
}

void ScriptPopupMultiRanking::AnimateTabs() {
    // Tested before the drawing, so the frame that finds the value past 0.99 still draws it and is
    // the last one to do so.
    m_isTapAnimation = m_tapAnimationTime < kTabArrived;
    ShowTab(IsWeekly() ? *m_weekly_tab : *m_best_tab, m_tapAnimationTime);
    // The two emphases add up to 1, so one tab shrinks and fades by as much as the other grows.
    ShowTab(IsWeekly() ? *m_best_tab : *m_weekly_tab, 1 - m_tapAnimationTime);
    m_weekly_tab->GetAbove<Table>()->RepositionLater();

    // Fast at first and then slowing: after 0.1 seconds the value is 1 - 2^-2.5, about 0.82, and
    // it passes 0.99 after about 0.27 seconds. The curve approaches 1 without a fixed end, hence
    // the threshold that stops it.
    m_tapAnimationTime = 1 - std::exp2(-10 * m_tapAnimationTimeBase / kTabSeconds);
    m_tapAnimationTimeBase += Time::UnscaledDelta();
}

Routine ScriptPopupMultiRanking::CheckBehindCurtain() {
    // Kept in a member so that SetTab can see that a check is running and OnDestroy can remove the
    // curtain if the popup goes first. The curtain hangs under PopParent and would otherwise
    // outlive the popup.
    m_loading = STM::I().PopupLoading(PopParent);
    m_loading->SetLocalPosition(Vec3(0));
    m_loading->SetLocalScale(Vec3(1));
    RaiseAbove(m_loading);
    co_await RewardCheck(PopParent);
    RemoveCurtain();
}

void ScriptPopupMultiRanking::RemoveCurtain() {
    // The member is emptied before the curtain is destroyed, so calling this again, as OnDestroy
    // may, does nothing.
    if (m_loading) std::exchange(m_loading, {})->Destroy();
}

// ---- The list.

void ScriptPopupMultiRanking::RankCall() {
    PlayerManager& player = *PlayerManager::Instance();
    const int turn = BlockManager::Instance()->Turn;
    // Scores only rise here: with a stored 80 and a turn of 65, 80 is kept and sent.
    player.highscore = std::max(player.highscore, turn);
    player.bestscore = std::max(player.bestscore, turn);

    // The ranking is requested from the callback of the save, so that the list can already take
    // the uploaded scores into account.
    Routine save =
        Net_ST::I().OFF_Save({{kWeekly, std::to_string(player.highscore)}, {kBest, std::to_string(player.bestscore)}},
                             [this] { RankEnd(); });
    G::Platform().Game().ReportLeaderboardScore(kLeaderboard, player.bestscore);
    Start(std::move(save));
}

void ScriptPopupMultiRanking::RankEnd() {
    // IsWeekly is false for NONE too, so without this check a missing tab would silently load the
    // all-time ranking.
    if (m_tab_type == TAB_TYPE::NONE) throw std::out_of_range("tabType");
    m_row_rank.Clear();
    m_empty->SetActive(false);
    RequestRanking(IsWeekly() ? kWeekly : kBest);
}

void ScriptPopupMultiRanking::ShowOwnStanding(const Standing& own) {
    // The shared rank follows the weekly ranking; viewing the all-time tab must not overwrite it.
    if (IsWeekly()) STD::I().SetPLAYING_RANK(own.rank);
    ShowReward(own, m_my_reward, m_my_body, kOwnRewardRoom);
}

void ScriptPopupMultiRanking::ShowRow(Ref<SceneObject> row, const std::string& nick, const Standing& standing,
                                      MSG_paser& /*reply*/) {
    // An empty name matches nobody. Without that test, a player who has no name yet would see all
    // nameless rows highlighted as their own.
    const Color color = !nick.empty() && nick == STD::I().m_myNick ? m_rank_emphasis : m_rank_base;
    Write(row, "Label_순위", std::to_string(standing.rank), color);
    Write(row, "Label_닉네임", nick.empty() ? "no name" : WithoutDisguising(nick),
          nick.empty() ? kNamelessColor : color);
    Write(row, "Label_점수", std::to_string(standing.point), color);
    ShowReward(standing, PartOf(row, "Sprite_보상박스"), PartOf(row, "Sprite_본문박스"), kRowRewardRoom);
}

void ScriptPopupMultiRanking::ShowReward(const Standing& standing, Ref<SceneObject> box, Ref<SceneObject> body,
                                         float room) const {
    // A negative offset pulls the right edge inwards, by 100 for the player's own line and 91 for
    // a row. On the all-time tab the box is hidden and the body takes the full width.
    body->Get<Anchor>()->SetOffset(Anchor::Side::Right, IsWeekly() ? -room : 0);
    box->SetActive(IsWeekly());
    if (!IsWeekly()) return;
    if (const std::optional<RewardRule> earned = Set_ICON(standing, box)) {
        PartOf<Label>(box, "Label_갯수")->SetText(std::to_string(earned->item_count));
    }
}

}  // namespace zq
