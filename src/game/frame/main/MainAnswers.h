/*
 * Holds the handler's name and the answer keys as shared constants, so that the code opening a
 * popup and the code receiving its answer use the same text.
 */
#pragma once

/// The keys with which popups answer `SceneMain::CallBack`.
namespace zq::main_answers {

// Must equal the name under which the receiver's schema lists the handler.
inline constexpr const char* kMethod = "CallBack";

// Compare these as text, since == on two pointers compares addresses. `PopupText` adds "|" and the
// typed text to its key.
inline constexpr const char* kAcceptTerms = "ok_약관동의";
inline constexpr const char* kRefuseTerms = "ok_약관거부";
inline constexpr const char* kRestart = "ok_로고로이동";
inline constexpr const char* kNoticeClosed = "ok_전면팝업종료";
inline constexpr const char* kOtherGamesClosed = "ok_추천게임창닫음";
inline constexpr const char* kOfferWallClosed = "ok_내부오퍼월팝업종료";
inline constexpr const char* kAttendanceClosed = "ok_출석보상팝업종료";
inline constexpr const char* kLogInSocially = "ok_소셜로그인시도";
inline constexpr const char* kAskForNickname = "ok_닉네임변경_입력";
inline constexpr const char* kChangeNickname = "ok_닉네임변경_요청";
inline constexpr const char* kSendFeedback = "ok_건의한다";
inline constexpr const char* kLeaveAccount = "ok_탈퇴한다";
inline constexpr const char* kTutorialEnded = "ok_튜토리얼종료";
inline constexpr const char* kQuit = "ok_게임종료";

// These do nothing.
inline constexpr const char* kStay = "ok_게임종료취소";
inline constexpr const char* kRatingClosed = "ok_별점평가종료";
inline constexpr const char* kVideoBoxClosed = "ok_패키지실패";

}  // namespace zq::main_answers
