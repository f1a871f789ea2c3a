/*
 * Keeps the player's options and progress in memory, writes each change to the text store of
 * Net_ST and books weekly reminders through STM. The constructor loads the options, stage, rank
 * and points once, and their getters answer from memory. The terms, the attendance state and the
 * reminder date are read from the store whenever they are asked for.
 */
#include "game/frame/STD.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "engine/scene/Calendar.h"
#include "game/frame/G.h"
#include "game/frame/STM.h"
#include "game/frame/events/FrameEvents.h"
#include "game/frame/events/ScriptEventSystem.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

// These keys name stored values, so renaming one loses what was saved under it.
constexpr const char* kMusic = "OPTION_BGM";
constexpr const char* kEffects = "OPTION_FX";
constexpr const char* kNotifications = "OPTION_NOTI";
constexpr const char* kStage = "PLAYING_STAGE";
constexpr const char* kRank = "PLAYING_RANK";
constexpr const char* kPoint = "PLAYING_POINT";
constexpr const char* kTerms = "MAINMENU_POLICY";
constexpr const char* kAttendance = "_isView_MainAttendance";
constexpr const char* kAttendanceDate = "_isView_MainAttendanceDate";
constexpr const char* kPushTime = "push_time";

constexpr std::string_view kDate = "yyyy-MM-dd";
constexpr std::string_view kDateAndTime = "yyyy-MM-dd HH:mm:ss";
// Indexed by VIEW_STATE and searched to turn a stored name back into a state, so the order must
// match the enum.
constexpr std::array kViewStateNames = {"NONE", "SHOWING", "OPENED"};
// Indexed by Weekday. The names become part of the reminder ids.
constexpr std::array kWeekdayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

constexpr double kReminderHour = 12.5;
constexpr int kReminderWeeks = 4;
constexpr int kSecondsPerWeek = 7 * 24 * 60 * 60;

bool LoadFlag(const char* key, bool fallback) {
    // Only the exact text "true" counts as on; any other stored text reads as off, whatever the
    // fallback.
    return Net_ST::I().LOADTEXT(key, fallback ? "true" : "false") == "true";
}

void SaveFlag(const char* key, bool value) {
    Net_ST::I().SAVETEXT(key, value ? "true" : "false");
}

int LoadInt(const char* key, int fallback) {
    return TryParseInt(Net_ST::I().LOADTEXT(key, "")).value_or(fallback);
}

/// The earliest date there is, when none can be read.
DateTime LoadDate(const char* key, std::string_view pattern) {
    return DateTime::TryParse(Net_ST::I().LOADTEXT(key, ""), pattern).value_or(DateTime());
}

}  // namespace

STD& STD::I() {
    static STD instance;
    return instance;
}

STD::STD()
    : m_isBGM(LoadFlag(kMusic, true)),
      m_isFX(LoadFlag(kEffects, true)),
      m_isNOTI(LoadFlag(kNotifications, true)),
      m_textSTAGE(Net_ST::I().LOADTEXT(kStage, "- / -")),
      m_textRANK(LoadInt(kRank, 0)),
      m_textPOINT(LoadInt(kPoint, 100)) {}

void STD::SetOPTION_BGM(bool isOn) {
    m_isBGM = isOn;
    SaveFlag(kMusic, isOn);
}

void STD::SetOPTION_FX(bool isOn) {
    m_isFX = isOn;
    SaveFlag(kEffects, isOn);
}

void STD::SetOPTION_NOTI(bool isOn) {
    // Set before the two calls below, because Local_Push reads it and the listeners of the event
    // ask for it.
    m_isNOTI = isOn;
    SaveFlag(kNotifications, isOn);
    Local_Push();
    G::EventSystem().Trigger(OnPushStateChanged{});
}

void STD::SetPLAYING_STAGE(std::string text) {
    m_textSTAGE = std::move(text);
    Net_ST::I().SAVETEXT(kStage, m_textSTAGE);
}

void STD::SetPLAYING_RANK(int rank) {
    m_textRANK = rank;
    Net_ST::I().SAVETEXT(kRank, std::to_string(rank));
}

void STD::SetPLAYING_POINT(int point) {
    m_textPOINT = point;
    Net_ST::I().SAVETEXT(kPoint, std::to_string(point));
}

bool STD::MAINMENU_POLICY() const {
    return LoadFlag(kTerms, false);
}

void STD::SetMAINMENU_POLICY(bool isAccepted) {
    SaveFlag(kTerms, isAccepted);
}

VIEW_STATE STD::m_isView_MainAttendance() {
    // Only the day counts: a state saved at 23:59 is void at midnight. An unreadable date becomes
    // the earliest one and resets the state as well. The reset stores the current date, so it is
    // not repeated that day.
    if (LoadDate(kAttendanceDate, kDateAndTime).Date() != Calendar::Now().Date()) {
        Set_m_isView_MainAttendance(VIEW_STATE::NONE);
    }
    const auto* name = std::find(kViewStateNames.begin(), kViewStateNames.end(), Net_ST::I().LOADTEXT(kAttendance, ""));
    // A stored name that is not in the list reads as NONE.
    return name == kViewStateNames.end() ? VIEW_STATE::NONE : static_cast<VIEW_STATE>(name - kViewStateNames.begin());
}

void STD::Set_m_isView_MainAttendance(VIEW_STATE state) {
    Net_ST::I().SAVETEXT(kAttendanceDate, Calendar::Now().Format(kDateAndTime));
    Net_ST::I().SAVETEXT(kAttendance, kViewStateNames.at(static_cast<int>(state)));
}

bool STD::IsLocalPushDue() const {
    return LoadDate(kPushTime, kDate) <= Calendar::Now();
}

void STD::Local_Push() {
    // Stored without a time, so it reads back as midnight: after a call on the 5th at 18:00, the
    // reminders are due from the 6th at 00:00.
    Net_ST::I().SAVETEXT(kPushTime, Calendar::Now().AddDays(1).Format(kDate));
    // Comes before the test of the option, so that switching notifications off also removes what
    // was booked.
    STM::I().Local_PUSH_CancelAll();
    if (!m_isNOTI) return;
    for (const Weekday day : {Weekday::Monday, Weekday::Thursday, Weekday::Sunday}) FourWeekPush(day);
}

void STD::FourWeekPush(Weekday day) {
    const DateTime now = Calendar::Now();
    // Starts at 12:30 today and moves on by days to the first matching weekday still ahead. On a
    // Monday at 12:00 the Monday reminder is 1800 seconds away; at 13:00 it moves to the next
    // Monday.
    DateTime first = now.Date().AddHours(kReminderHour);
    while (first <= now || first.DayOfWeek() != day) first = first.AddDays(1);

    STM& toolkit = STM::I();
    const std::string title = "100 " + toolkit.Trans("코인");
    const std::string message = toolkit.Trans("(Push) '환경설정'에서 ON/OFF 가능");
    for (int week = 0; week < kReminderWeeks; ++week) {
        // Each booking gets its own id, from weekPush0Monday to weekPush3Monday for Mondays. Week
        // 2 lies 1209600 seconds after the first.
        toolkit.Local_PUSH(fmt::format("weekPush{}{}", week, kWeekdayNames.at(static_cast<int>(day))), title, message,
                           TruncateToInt(first.SecondsSince(now)) + week * kSecondsPerWeek);
    }
}

}  // namespace zq
