/*
 * Walks the start-up checks as a state machine. `SetState` enters a state once: `Enter` starts the
 * routine of a check that talks to the server, or skips a check that is not switched on. The
 * checks with a popup are carried on by `StepCheck`, which `OnFrame` calls while no popup is open.
 * Losing the connection on the way cuts the walk short, as `Check_Online` then jumps to
 * `READY_TOUCH`.
 */
#include "game/frame/main/SceneMain.h"

#include <array>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "device/Phone.h"
#include "engine/scene/Calendar.h"
#include "game/ads/popups/POPUP_TYPE.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/main/MainAnswers.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/frame/startup/ScriptPopupPolicy.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

using namespace main_answers;
using enum SceneMain::UI_STATE;

// Indexed by the value of `UI_STATE`, so the order must match the enum. `SetState` looks the name
// up in every build, and `at` throws for a state without one.
constexpr std::array kStateNames{"CREATED",     "CHECK_POLICY",     "CHECK_NOTICE", "CHECK_LOGIN_SOCIAL",
                                 "CHECK_JOIN",  "CHECK_LOGIN",      "CHECK_SOCIAL", "CHECK_OTHRTGAME",
                                 "CHECK_EMAIL", "CHECK_ATTENDANCE", "READY_TOUCH"};

void ToastInTestBuilds(std::string_view message) {
    if (BuildSettings::IsTestBuild()) STM::I().ShowToast(message);
}

}  // namespace

void SceneMain::SetState(UI_STATE state) {
    ToastInTestBuilds(kStateNames.at(static_cast<std::size_t>(state)));
    m_UI_SATATE = state;
    // On false, `Check_Online` has already set and entered `READY_TOUCH`. Entering here as well
    // would do that twice.
    if (Check_Online()) Enter();
}

// Relies on the order of the enum: the states from `CHECK_NOTICE` to `CHECK_ATTENDANCE` need the
// server, `CREATED`, `CHECK_POLICY` and `READY_TOUCH` do not. The nested `SetState` ends at once,
// because `READY_TOUCH` lies outside the range.
bool SceneMain::Check_Online() {
    if (m_UI_SATATE < CHECK_NOTICE || m_UI_SATATE > CHECK_ATTENDANCE || Net_ST::I().IsConnect()) return true;
    ToastInTestBuilds("[오프라인 감지] READY_TOUCH 상태로 변환");
    SetState(READY_TOUCH);
    return false;
}

void SceneMain::Enter() {
    switch (m_UI_SATATE) {
        case CREATED:
        case CHECK_POLICY: break;
        case CHECK_NOTICE: SkipUnlessSwitchedOn("view_bigbanner", CHECK_LOGIN_SOCIAL); break;
        case CHECK_LOGIN_SOCIAL: Start(Check_Login_Social()); break;
        case CHECK_JOIN: Start(Check_Join()); break;
        case CHECK_LOGIN: Start(Check_Login()); break;
        case CHECK_SOCIAL: Start(Check_Social()); break;
        case CHECK_OTHRTGAME: SkipUnlessSwitchedOn("view_moregame", CHECK_ATTENDANCE); break;
        case CHECK_ATTENDANCE: SkipUnlessSwitchedOn("view_attendance", CHECK_EMAIL); break;
        case CHECK_EMAIL: Start(CheckEmail()); break;
        case READY_TOUCH: BecomeReady(); break;
    }
}

// Parsing without exceptions turns malformed text into a discarded value, in which `find` finds
// nothing. A bad text, a missing name and a value that is no boolean are thus logged and skipped
// like a switch set to false, and the walk goes on.
void SceneMain::SkipUnlessSwitchedOn(const char* name, UI_STATE next) {
    const auto switches = nlohmann::json::parse(STD::I().m_corvex_json, nullptr, false);
    const auto found = switches.find(name);
    if (found == switches.end() || !found->is_boolean()) {
        Log::Error("SetState 오류: corvex_json 에 {} 값이 없음", name);
    } else if (found->get<bool>()) {
        // Switched on: the state stays, and `StepCheck` opens the popup.
        return;
    }
    SetState(next);
}

void SceneMain::StepCheck() {
    switch (m_UI_SATATE) {
        case CREATED: return SetState(CHECK_POLICY);
        case CHECK_POLICY: return Show_Policy();
        case CHECK_NOTICE: return Show_BigBanner();
        case CHECK_OTHRTGAME: return Show_Othergame();
        case CHECK_ATTENDANCE: return Show_Attendence();
        // The other states move on by their own routines, or are the end of the walk.
        default: return;
    }
}

void SceneMain::Show_Policy() {
    VIEW_STATE& terms = STD::I().m_isView_MainPolicy;
    if (terms == VIEW_STATE::SHOWING) return;
    // Only phones set to Korean are asked, and only until the consent has been stored.
    if (terms == VIEW_STATE::OPENED || device::Phone::Current().Language() != "ko" || STD::I().MAINMENU_POLICY()) {
        return SetState(CHECK_NOTICE);
    }
    // The result is used untested, as the checks are stepped only while no popup is open.
    Make_Popup(m_PopupPolicy, false)
        ->Get<ScriptPopupPolicy>()
        ->Init_Callback(this, kMethod, kAcceptTerms, kRefuseTerms);
    terms = VIEW_STATE::SHOWING;
}

void SceneMain::Show_BigBanner() {
    VIEW_STATE& notice = STD::I().m_isView_MainNotice;
    if (notice == VIEW_STATE::OPENED) return SetState(CHECK_LOGIN_SOCIAL);
    if (notice == VIEW_STATE::SHOWING) return;
    // Marked before the popup opens. While it is open no step is taken, and the first step after
    // it moves on. If no popup was placed, the next frame does the same.
    notice = VIEW_STATE::OPENED;
    if (const Ref<SceneObject> popup = Make_Popup(m_PopupBigBanner, false)) {
        popup->Get<Popup>()->Init_Callback(this, kMethod, kNoticeClosed);
    }
}

void SceneMain::Show_Othergame() {
    if (STD::I().m_isView_MainOthergame == VIEW_STATE::NONE) {
        STD::I().m_isView_MainOthergame = VIEW_STATE::SHOWING;
        Show_Othergame_Must();
    }
    // Moves on in the same call, without waiting for the answer of the box.
    SetState(CHECK_ATTENDANCE);
}

void SceneMain::Show_Othergame_Must() {
    STM::I().PopupOtherGame(this, m_PopupParent, "추천 게임", "---", kMethod, kOtherGamesClosed, kMethod,
                            kOtherGamesClosed, POPUP_TYPE::OTHERS);
}

// Due when it has not been shown and the stored date is not today's. Closing it stores the date
// and sets `OPENED`, so the next step finds it not due and goes on to `CHECK_EMAIL`. A popup that
// could not be placed counts as seen.
void SceneMain::Show_Attendence() {
    const bool isDue =
        STD::I().m_isView_MainAttendance() == VIEW_STATE::NONE && Net_ST::I().LOADTEXT("ATTENDANCE_DATE") != Today();
    if (const Ref<SceneObject> popup = isDue ? Make_Popup(m_PopupAttendance, false) : Ref<SceneObject>()) {
        popup->Get<Popup>()->Init_Callback(this, kMethod, kAttendanceClosed);
        return STD::I().Set_m_isView_MainAttendance(VIEW_STATE::SHOWING);
    }
    STD::I().Set_m_isView_MainAttendance(VIEW_STATE::OPENED);
    SetState(CHECK_EMAIL);
}

// Compared as a whole text with the stored `ATTENDANCE_DATE`. Another format would match no stored
// value and make the popup due once more.
std::string SceneMain::Today() {
    return Calendar::Now().Date().Format("MM/dd/yyyy HH:mm:ss");
}

}  // namespace zq
