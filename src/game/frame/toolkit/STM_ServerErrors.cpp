/*
 * Turns an error type in a server reply into a popup. Two types add text read from the reply; the
 * others take theirs from a table, which also says whether confirming leads back to the start
 * scene. A type that has no entry shows nothing.
 */
#include "game/frame/STM.h"

#include <fmt/core.h>

#include "base/DateTime.h"
#include "engine/scene/Scenes.h"
#include "game/net/MSG_TYPE.h"
#include "game/net/MSG_paser.h"

namespace zq {
namespace {

using enum MSG_TYPE;

// What the popup's action does: nothing, or load the scene named in `MoveCi`.
enum class Then { Stay, Restart };

// In the order that reads best in the table below.
struct ServerError {  // NOLINT(clang-analyzer-optin.performance.Padding): eight bytes a row do not matter.
    MSG_TYPE type;
    const char* text;
    Then then = Then::Stay;
};

constexpr const char* kTitle = "오류";

// Each type stands here once. The search does not stop at a match, so a second row of the same
// type would open a second popup. Rows without a third value get `Stay`.
constexpr ServerError kServerErrors[] = {
    {SERVER_MSG_BAD_CHUNK, "청크값이 틀렸음", Then::Restart},
    {SERVER_MSG_TYPE_NOT_FOUND, "없는 형식을 요청"},
    {SERVER_MSG_EMPTY_PACKET, "빈 메세지를 보냈음"},
    {SERVER_MSG_SERVER_BUSY, "서버 혼잡, 20초 뒤에 재시도 바람"},
    {SERVER_MSG_DUPLICATE_LOGIN, "다른 기기에서 해당 계정으로 접속을 하였습니다.\n게임을 종료 합니다.", Then::Restart},
    {SERVER_MSG_FAIL, "실패"},
    {SERVER_MSG_LOGIN_FIRST, "로그인 먼저 해야함"},
    {SERVER_MSG_REQ_INVALID_VAL, "잘못된 값을 요청하였음"},
    {SERVER_MSG_NOT_FOUND_ID, "아이디를 찾을 수 없습니다."},
    {SERVER_MSG_LOG_OUT_FIRST, "로그아웃을 먼저 해야함", Then::Restart},
    {SERVER_MSG_ALREADY_USE_VAL, "이미 등록된 값 [유니크 Value]"},
    {SERVER_MSG_NO_PUSH_ID, "Push 값 미등록"},
    {SERVER_MSG_NO_OS_TYPE, "OS 타입(1:and,2:ios) 값 미등록"},
    {SERVER_MSG_PASSWORD_WRONG, "패스워드 틀렸음"},
    {SERVER_MSG_NO_TASK_PERMISSION, "작업 권한이 없음"},
    {SERVER_MSG_SOCIAL_TOKENS_EXPIRE, "Social 엑세스토큰 이 유효하지않음"},
    {SERVER_MSG_SERVER_FULL, "서버가 가득 차서 새 계정을 만들 수 없습니다."},
};

std::string BanText(MSG_paser& reply) {
    // Read into a local first, because the order in which function arguments are evaluated is not
    // fixed and the reason is the token after this one. An end that does not parse as a date is
    // shown as received.
    const std::string until = reply.NextToken();
    const std::optional<DateTime> date = DateTime::TryParse(until, "yyyy-MM-dd-HH-mm");
    return fmt::format("Blocked until {}\nReason : {}", date ? date->Format("[yyyy-MM-dd]") : until, reply.NextToken());
}

}  // namespace

void STM::Default_Event(Sender sender, Parent parent, MSG_TYPE type, MSG_paser& reply) {
    // Returns before any token is read, so the reply is left as it was.
    if (!sender || !parent) return;

    if (type == SERVER_MSG_BLOCK_USER) PopupOk(sender, parent, kTitle, BanText(reply));
    // Translated here, as the table cannot know the whole text.
    if (type == SERVER_MSG_DB_MAINTENANCE)
        PopupOk(sender, parent, kTitle, Trans("서버 점검중") + "\n" + reply.NextToken());

    for (const ServerError& error : kServerErrors) {
        if (error.type != type) continue;
        // `then` is copied, since the action runs after this loop has ended. The action also holds
        // `this`, which must outlive the popup.
        PopupOk(sender, parent, kTitle, error.text, [this, then = error.then] {
            if (then == Then::Restart) MoveCi();
        });
    }
}

void STM::MoveCi() {
    LoadScene("CiScene");
}

}  // namespace zq
