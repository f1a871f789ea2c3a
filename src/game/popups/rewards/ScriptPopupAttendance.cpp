/*
 * Shows the gifts for each day and marks the days of the player's streak. OnStart asks for the
 * gifts, and their arrival in Event triggers the request for the streak, so the boxes are filled
 * before ShowStreak stamps them. Both steps find a day's box by name through DayBox.
 */
#include "game/popups/rewards/ScriptPopupAttendance.h"

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Schema.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/RowList.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

// Days count from 0, so this is the seventh.
constexpr int kLastDay = 6;

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupAttendance);
ZQ_BEHAVIOUR(AttendanceStarFly);
ZQ_BEHAVIOUR(AttendanceStarParent);

void ScriptPopupAttendance::Describe(Schema<ScriptPopupAttendance>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_panel));
    schema.Field(ZQ_MEMBER(m_day_zero_name));
}

void ScriptPopupAttendance::OnStart() {
    Net_ST::I().Call_PublicValue(this, "login_goods");
    Log::Info("[로그인 굿즈 콜]");
}

void ScriptPopupAttendance::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type == MSG_TYPE::PUBLIC_VALUE) {
        Log::Info("[login_goods]:{}", reply.GetText());
        ReadGifts(reply);
        Net_ST::I().Call_PrivateValGet(this, "login_reward");
    } else if (type == MSG_TYPE::VALUE_GET) {
        // A streak that cannot be read counts as 0, which opens the first day.
        ShowStreak(TryParseInt(reply.NextToken()).value_or(0));
    } else {
        STM::I().Default_Event(this, Object().Parent(), type, reply);
    }
}

void ScriptPopupAttendance::ReadGifts(MSG_paser& reply) {
    if (reply.NextToken() != "login_goods") Log::Error("네트워크 에러 login_goods: 원하지않는값 전달");
    for (int left = TryParseInt(reply.NextToken()).value_or(0); left > 0; --left) {
        const std::string key = reply.NextToken();
        if (key.empty()) return;
        // Read before the box is looked up, so that skipping an entry below leaves the reply at
        // the next key.
        const std::vector<std::string> gift = Split(reply.NextToken(), ":");
        // "Lo3" gives day 3. A key without a number becomes -1, and an entry that finds no box is
        // skipped.
        const Ref<SceneObject> box = DayBox(TryParseInt(Replace(key, "Lo", "")).value_or(-1));
        // The amount is the second piece, after the colon; a gift without one is skipped too.
        const std::optional<int> amount = gift.size() > 1 ? TryParseInt(gift[1]) : std::nullopt;
        if (!box || !amount) continue;
        const Ref<Label> count = PartOf<Label>(box, "Label count");
        count->SetText(std::to_string(*amount));
        // A single item shows no number.
        count->Object().SetActive(*amount > 1);
    }
}

void ScriptPopupAttendance::ShowStreak(int streak) {
    STD::I().m_attendanceCount = streak;
    Log::Info("Current Attendance Combo : {}", streak);
    // With a streak of 2, days 0 and 1 are shown as collected and day 2 gets its check mark
    // without the "Sprite checked" overlay. The loop also ends at the first day that has no box.
    for (int day = 0; day <= streak && DayBox(day); ++day) {
        const Ref<SceneObject> box = DayBox(day);
        const Ref<SceneObject> check = PartOf(box, "Sprite check");
        const bool celebrates = day == streak && day == kLastDay;
        PartOf(box, "Sprite item")->SetActive(false);
        PartOf(box, "Sprite checked")->SetActive(day < streak);
        check->SetActive(true);
        check->Child(0)->SetActive(celebrates);
        if (celebrates) check->Get<TweenPosition>()->Restart();
    }
    Net_ST::I().SAVETEXT("_lastReceivedLoginCombo", std::to_string(streak));
}

Ref<SceneObject> ScriptPopupAttendance::DayBox(int day) const {
    const std::string& first = m_day_zero_name->Name();
    // The last character of the first box's name is replaced by the day: if that name were "day
    // 0", day 3 would be "day 3". The first name must therefore end in a single digit.
    return m_panel->Child(first.substr(0, first.size() - 1) + std::to_string(day));
}

void ScriptPopupAttendance::OnClosing() {
    Log::Info("출석보상 닫기 요청");
}

}  // namespace zq
