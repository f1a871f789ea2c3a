#pragma once

#include <string>

#include "base/DateTime.h"

namespace zq {

/// How far a popup of the start-up has come.
enum class VIEW_STATE { NONE, SHOWING, OPENED };

/// The player's options, what the start-up has shown and learnt in this run, and the weekly reminders.
/// It is made on first use and lives as long as the process. Each setter also stores its value. Main thread only.
class STD {
public:
    static STD& I();

    bool OPTION_BGM() const { return m_isBGM; }
    void SetOPTION_BGM(bool isOn);
    bool OPTION_FX() const { return m_isFX; }
    void SetOPTION_FX(bool isOn);
    bool OPTION_NOTI() const { return m_isNOTI; }
    /// The reminders and the push topics follow at once.
    void SetOPTION_NOTI(bool isOn);

    const std::string& PLAYING_STAGE() const { return m_textSTAGE; }
    void SetPLAYING_STAGE(std::string text);
    int PLAYING_RANK() const { return m_textRANK; }
    void SetPLAYING_RANK(int rank);
    int PLAYING_POINT() const { return m_textPOINT; }
    void SetPLAYING_POINT(int point);

    /// Whether the terms were accepted.
    bool MAINMENU_POLICY() const;
    void SetMAINMENU_POLICY(bool isAccepted);

    /// Goes back to `NONE` each day.
    VIEW_STATE m_isView_MainAttendance();
    void Set_m_isView_MainAttendance(VIEW_STATE state);

    /// Cancels the reminders, and books those of the next four weeks if notifications are on.
    void Local_Push();
    /// False until the day after the last `Local_Push`.
    bool IsLocalPushDue() const;

    // For this run only.
    VIEW_STATE m_isView_MainPolicy = VIEW_STATE::NONE;
    VIEW_STATE m_isView_MainNotice = VIEW_STATE::NONE;
    VIEW_STATE m_isView_MainOthergame = VIEW_STATE::NONE;
    std::string m_myNick;
    std::string m_myNewMail = "0";
    int m_attendanceCount = 0;
    int m_server_app_ver = 0;
    /// The server's start-up switches as JSON; empty until they have arrived.
    std::string m_corvex_json;

private:
    STD();
    STD(const STD&) = delete;

    void FourWeekPush(Weekday day);

    bool m_isBGM;
    bool m_isFX;
    bool m_isNOTI;
    std::string m_textSTAGE;
    int m_textRANK;
    int m_textPOINT;
};

}  // namespace zq
