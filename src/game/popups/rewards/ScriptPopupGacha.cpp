/*
 * Sells a random draw for points and lists the odds of its prizes. Init requests the odds, and
 * drawing stays blocked until ReadOdds has them. OpenGacha takes the points at once and then asks
 * for the draw; ShowResult opens the prize and closes this popup, while TakeRefusal gives the
 * points back. The flags m_awaitsOdds and m_awaitsDraw tell which request a refusal belongs to.
 */
#include "game/popups/rewards/ScriptPopupGacha.h"

#include <utility>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/Placement.h"
#include "game/net/Net_ST.h"
#include "game/popups/rewards/ScriptPopupGachaDetail.h"
#include "game/popups/shop/Item.h"

namespace zq {
namespace {

constexpr int kPointsPerDraw = 100;
/// As the shops show a price that the player cannot pay.
constexpr Color kTooFew = Color::FromBytes(218, 74, 74);
/// Makes room for the odds below.
constexpr Vec3 kTableLift{0, 240, 0};

std::string DescribePrize(std::string_view bundle) {
    std::vector<std::string> pieces;
    for (const BundlePiece& piece : BundlePiece::ParseAll(bundle)) {
        if (const std::optional<Item> item = Item::Find(piece.id)) {
            pieces.push_back(STM::I().Trans(item->Name()) + " x" + piece.count);
        } else {
            // An unknown item is logged and left out, and the rest of the bundle is still
            // described.
            Log::Warning("{}", piece.id);
        }
    }
    return Join(pieces, ", ");
}

void AddPoints(int points) {
    STD::I().SetPLAYING_POINT(STD::I().PLAYING_POINT() + points);
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupGacha);

void ScriptPopupGacha::Describe(Schema<ScriptPopupGacha>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_GachaDetail));
    schema.Field(ZQ_MEMBER(m_gacha_name));
    schema.Field(ZQ_MEMBER(m_percent_button));
    schema.Field(ZQ_MEMBER(m_percent_panel));
    schema.Field(ZQ_MEMBER(m_drawButton));
    schema.Field(ZQ_MEMBER(m_row_item));
    schema.Handler(ZQ_MEMBER(OpenGacha));
    schema.Handler(ZQ_MEMBER(ShowTable));
}

void ScriptPopupGacha::Init(std::string name, std::string type) {
    m_gacha_name->SetText(std::move(name));
    m_gacha_type = std::move(type);
    ShowPoints();
    // Set before the request goes out, so that a refusal of the odds is not taken for one of a
    // draw.
    m_awaitsOdds = true;
    Net_ST::I().Call_GachaInfo(this, m_gacha_type);
}

void ScriptPopupGacha::ShowTable() {
    m_percent_button->SetActive(false);
    m_percent_panel->SetActive(true);
    Object().SetLocalPosition(Object().LocalPosition() + kTableLift);
}

void ScriptPopupGacha::ShowPoints() const {
    const int points = STD::I().PLAYING_POINT();
    const Ref<Label> label = PartOf<Label>(Object(), "Points");
    label->SetText(fmt::format("{} / {}", points, kPointsPerDraw));
    label->SetTint(points < kPointsPerDraw ? kTooFew : kWhite);
    // The button's colour is in its picture, where a grey tint would not reach it.
    m_drawButton->SetGrey(points < kPointsPerDraw);
}

void ScriptPopupGacha::OpenGacha() {
    // A second press while a draw is under way would charge the player again.
    if (!IsReady() || m_awaitsDraw) return;
    if (STD::I().PLAYING_POINT() < kPointsPerDraw) {
        STM& texts = STM::I();
        texts.PopupOk(this, Object(), "뽑기권 부족",
                      texts.Trans("뽑기에는 뽑기권 {0}장이 필요합니다.", std::to_string(kPointsPerDraw)));
        return;
    }
    // Taken before the server answers: 250 points become 150, and a refusal makes them 250 again.
    AddPoints(-kPointsPerDraw);
    m_awaitsDraw = true;
    Net_ST::I().Call_GachaUse(this, m_gacha_type);
}

void ScriptPopupGacha::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type == MSG_TYPE::GACHA_MSG) return ReadOdds(reply);
    if (type == MSG_TYPE::GACHA) return ShowResult(reply.NextToken());
    // Message types from this value upwards count as refusals. The flags are settled first, and
    // the base class then handles the message as well.
    if (type >= MSG_TYPE::SERVER_MSG_BAD_CHUNK) TakeRefusal();
    NetPopup::Event(type, reply);
}

void ScriptPopupGacha::TakeRefusal() {
    // No points were taken for the odds, so there is nothing to give back. The exchange clears
    // each flag as it tests it, so one draw is refunded at most once.
    if (std::exchange(m_awaitsOdds, false)) return;
    if (std::exchange(m_awaitsDraw, false)) AddPoints(kPointsPerDraw);
    ShowPoints();
}

void ScriptPopupGacha::ReadOdds(MSG_paser& reply) {
    m_awaitsOdds = false;
    BecomeReady();
    Log::Info("뽑기 리스트 겟.");
    double total = 0;
    for (int left = ParseInt(reply.NextToken()); left > 0; --left) {
        // Braces fix the order of evaluation, so the bundle is read before its weight. Arguments
        // in a plain call would have no such order.
        const GachaListInfo prize{DescribePrize(reply.NextToken()), ParseDouble(reply.NextToken())};
        total += prize.weight;
        m_row_item.Add(prize);
    }
    // A second pass, because a percentage needs the total of all weights: weights of 1 and 3 show
    // as 25.0% and 75.0%. A total of 0 shows 0.0% instead of dividing by it.
    for (int number = 1; const auto& [row, prize] : m_row_item) {
        PartOf<Label>(row, "Label_순번")->SetText(fmt::format("{} .", number++));
        PartOf<Label>(row, "Label_아이템")->SetText(prize._ItemText);
        PartOf<Label>(row, "Label_확률")->SetText(fmt::format("{:.1f}%", total > 0 ? prize.weight / total * 100 : 0));
    }
}

void ScriptPopupGacha::ShowResult(const std::string& prize) {
    // The draw is settled, so a later refusal must not refund it.
    m_awaitsDraw = false;
    Log::Info("{}", prize);
    // Beside this popup, which it outlives.
    const Ref<SceneObject> result = PlaceAtOrigin(m_GachaDetail, Object().Parent());
    result->Get<ScriptPopupGachaDetail>()->Init(m_gacha_name->Text() + STM::I().Trans(" 뽑기 결과"), prize);
    ForceClose();
}

}  // namespace zq
