/*
 * Fills the duel ranking: the player's own standing, the rows, and a podium for the first three.
 * Init starts Load, which works in a fixed order: the reward check, then the player's stored
 * values, and last the request for the ranking. The answer is drawn through ShowOwnStanding,
 * ShowRow and ReadPageEnd, the last two of which take further tokens from the same reply.
 */
#include "game/popups/ranking/ScriptPopupRanking.h"

#include <array>

#include "base/Text.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STD.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"
#include "game/pvp/PlayerTag.h"

namespace zq {
namespace {

constexpr std::array kMedals{"ranking_1st", "ranking_2nd", "ranking_3rd"};
constexpr const char* kFirstRating = "1200";

std::string RankingFor(const std::string& type) {
    // A test build replaces the name wherever it is used, both for the ranking requested and for
    // the rating loaded, so the two stay together.
    return BuildSettings::IsTestBuild() ? "test_elo" : type;
}

/// The code is whatever a player stored; one that names no flag shows none.
void ShowFlag(Sprite& sprite, const std::string& code) {
    sprite.SetImage(LoadFlag(code) ? SpriteImage{"flags", code} : SpriteImage{});
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupRanking);

void ScriptPopupRanking::Describe(Schema<ScriptPopupRanking>& schema) {
    schema.Inherit<RankingPopup>();
    schema.Field(ZQ_MEMBER(m_flagImage));
    schema.Field(ZQ_MEMBER(m_podium_flags));
    schema.Field(ZQ_MEMBER(m_podium_nicks));
    schema.Field(ZQ_MEMBER(m_loading));
}

void ScriptPopupRanking::Init(Ref<SceneObject> boxParent, const std::string& type) {
    Start(Load(boxParent, RankingFor(type)));
}

Routine ScriptPopupRanking::Load(Ref<SceneObject> boxParent, std::string type) {
    co_await RewardCheck(boxParent);
    if (m_loading) m_loading->Destroy();

    // The keys name what to load; their values are blank in the request.
    const PrivateValues wanted{{RankingFor(kDuelRating), ""}, {"nick", ""}};
    // Awaited before the ranking is requested, because ShowRow finds the player's own row by
    // comparing names with m_myNick. A missing or empty name leaves the known one in place.
    co_await Net_ST::I().OFF_Load(wanted, [](const PrivateValues& values) {
        LogValues("[GET]", values);
        if (const std::string* nick = values.Find("nick"); nick && !nick->empty()) STD::I().m_myNick = *nick;
    });
    RequestRanking(type, "flag");
}

void ScriptPopupRanking::ShowOwnStanding(const Standing& own) {
    STD::I().SetPLAYING_RANK(own.rank);
    // A player without points is shown the starting rating instead of 0; for other standings the
    // label is left alone here.
    if (own.point == 0) m_my_point->SetText(kFirstRating);
    const std::string& flag = Net_ST::I().m_FLAG;
    ShowFlag(*m_flagImage, flag);
    if (Set_ICON(own, m_my_reward)) ShowFlag(*PartOf<Sprite>(m_my_reward, "Sprite_아이콘"), flag);
}

void ScriptPopupRanking::ShowRow(Ref<SceneObject> row, const std::string& nick, const Standing& standing,
                                 MSG_paser& reply) {
    // Taken first and for each row, whether or not it reaches the podium. A row that skipped it
    // would leave the flag to be read as the next token.
    const std::string flag = reply.NextToken();
    const bool isOwn = nick == STD::I().m_myNick;
    if (isOwn) row->Get<Sprite>()->SetSpriteName("row_current");

    const Ref<Label> position = PartOf<Label>(row, "Label_<#112>순위");
    position->SetText(isOwn ? "my" : std::to_string(standing.rank));
    PartOf<Label>(row, "Label_<#112>닉네임")->SetText(WithoutDisguising(nick));
    PartOf<Label>(row, "Label_<#112>점수")->SetText(std::to_string(standing.point));
    ShowFlag(*PartOf<Sprite>(row, "Sprite_아이콘"), flag);

    // Rank 1 becomes place 0 and rank 4 becomes 3, which is past the medals. A rank of 0 wraps
    // round to a huge unsigned number, so it gets no medal either.
    const std::size_t place = standing.rank - 1;
    const Ref<SceneObject> medal = PartOf(row, "RankingIcon");
    medal->SetActive(place < kMedals.size());
    if (!medal->IsActive()) return;

    // The medal takes the place of the number.
    position->Object().SetActive(false);
    medal->Get<Sprite>()->SetSpriteName(kMedals.at(place));
    m_podium_flags.at(place)->SetImage(LoadFlag(flag));
    m_podium_flags.at(place)->Object().SetActive(true);
    m_podium_nicks.at(place)->SetText(WithoutDisguising(nick));
    m_podium_nicks.at(place)->Object().SetActive(true);
}

void ScriptPopupRanking::ReadPageEnd(MSG_paser& reply) {
    m_finishDayLabel->SetText(CountdownTo(reply.NextToken()));
}

}  // namespace zq
