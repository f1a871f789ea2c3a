/*
 * Sends the typed coupon code and reports the answer in a box. Click_UseCoupon passes this popup
 * along with the request, and the reply arrives in Event, where the first token is the verdict.
 * ReasonFor turns a refusal into text.
 */
#include "game/popups/rewards/ScriptPopupCoupon.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/TextField.h"
#include "game/frame/STM.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

/// Empty for a verdict that is no known refusal.
std::string ReasonFor(std::string_view verdict, MSG_paser& reply) {
    if (verdict == "fake") return "쿠폰 번호가 올바르지 않습니다.";
    if (verdict == "dateover") return "쿠폰의 유효기간이 만료되었습니다.";
    if (verdict == "used") return "이미 사용된 쿠폰입니다";
    if (verdict == "already_etc") return "같은 종류의 쿠폰을 이미 사용하셨습니다.";
    if (verdict != "already_pre") return {};
    // This refusal alone carries a second token, which fills the placeholder, so the reply is
    // passed along with the verdict.
    return STM::I().Trans("다른 [{0}] 사전예약쿠폰을 이미 사용하셨습니다.", reply.NextToken());
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupCoupon);

void ScriptPopupCoupon::Describe(Schema<ScriptPopupCoupon>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_textbox_coupon_id));
    schema.Handler(ZQ_MEMBER(Click_UseCoupon));
}

void ScriptPopupCoupon::Click_UseCoupon() {
    Net_ST::I().Call_UseCoupon(this, Net_ST::CPC(m_textbox_coupon_id->Text()));
}

void ScriptPopupCoupon::Event(MSG_TYPE type, MSG_paser& reply) {
    // Other messages, such as errors, are left to the base class.
    if (type != MSG_TYPE::COUPON) return NetPopup::Event(type, reply);
    Log::Info("[쿠폰]:{}", reply.GetText());
    const std::string verdict = reply.NextToken();
    if (verdict == "success") {
        STM::I().PopupOk(this, Object(), "쿠폰등록 성공", "쿠폰이 정상 등록 되었습니다.\n메일함을 확인하세요");
    } else if (const std::string reason = ReasonFor(verdict, reply); !reason.empty()) {
        STM::I().PopupOk(this, Object(), "쿠폰등록 실패", reason);
    }
}

void ScriptPopupCoupon::OnClosing() {
    Log::Info("쿠폰 닫기 요청");
}

}  // namespace zq
