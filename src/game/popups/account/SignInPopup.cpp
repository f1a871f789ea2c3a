/*
 * Runs a service's sign-in as a coroutine, hands the result to the caller's action and turns a
 * failure into an answer key that CallBack translates into a message box.
 */
#include "game/popups/account/SignInPopup.h"

#include "engine/scene/Schema.h"
#include "game/frame/G.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/platform/PlatformManager.h"

namespace zq {

ZQ_BEHAVIOUR(SignInPopup);

void SignInPopup::Describe(Schema<SignInPopup>& schema) {
    schema.Inherit<Popup>();
    schema.Handler(ZQ_MEMBER(CallBack));
}

void SignInPopup::CallBack(const std::string& type) {
    const AnswerKey key = AnswerKey::Receive(type);
    if (key == kLinkFailed) STM::I().PopupOk(this, Object(), "연결 실패", "소셜 연동에 실패했습니다.");
    if (key == kGameCenterFailed) STM::I().PopupOk(this, Object(), "연결 실패", "Game Center 로그인을 해주세요.");
}

Routine SignInPopup::ProcessStartAuth(ServiceType serviceType, std::function<void(const AuthResult&)> completeAction) {
    // Shared with ProcessAuth, which fills it in before the coroutine resumes.
    const auto result = std::make_shared<AuthResult>();
    co_await G::Platform().ProcessAuth(serviceType, result);
    if (completeAction) completeAction(*result);
    // A direct call, with no box answered beforehand. A derived class that overrides CallBack
    // receives these keys too.
    if (!result->IsSuccess) CallBack(result->IsGameCenterFail ? kGameCenterFailed : kLinkFailed);
}

}  // namespace zq
