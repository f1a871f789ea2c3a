/*
 * Runs the options screen: it flips settings, signs in and out of Google, and links the game
 * account to Facebook. Questions are asked through STM popups that answer by name to CallBack,
 * where the key decides which step follows. Linking is a routine that goes from Check_Social to
 * Link, and from there, if the player agrees, through CallBack to SwitchTo. The labels and
 * switches are redrawn from the stored state after a change, so the widgets hold no state of their
 * own.
 */
#include "game/popups/options/ScriptPopupOption.h"

#include <memory>

#include <fmt/core.h>

#include "base/Log.h"
#include "base/Url.h"
#include "device/Phone.h"
#include "device/services/Links.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"
#include "game/platform/PlatformManager.h"
#include "game/platform/signin/SignInToken.h"
#include "game/platform/signin/SocialAccount.h"
#include "game/player/DataManager.h"
#include "game/popups/account/Letters.h"

namespace zq {
namespace {

constexpr const char* kSignIn = "구글 로그인";
constexpr const char* kSignOut = "구글 로그아웃";
constexpr const char* kSwitchAccount = "ok_소셜로_재그인";
/// While it is "true", the main scene does not sign in by itself.
constexpr const char* kSignedOutKey = "google_logout_user";

// Sets both children, so exactly one of them shows whatever the prefab or an earlier call left
// active.
void ShowEither(const SceneObject& group, bool isFirst, std::string_view first, std::string_view second) {
    group.Child(first)->SetActive(isFirst);
    group.Child(second)->SetActive(!isFirst);
}

// On another platform outside the editor no Facebook sign-in is started, and Check_Social ends
// quietly unless the player is signed in already.
bool HasSocialNetwork() {
    const device::Phone& phone = device::Phone::Current();
    return phone.platform != device::Platform::Other || phone.isEditor;
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupOption);

void ScriptPopupOption::Describe(Schema<ScriptPopupOption>& schema) {
    schema.Inherit<SignInPopup>();
    schema.Field(ZQ_MEMBER(m_Label_version));
    schema.Field(ZQ_MEMBER(m_group_SFX));
    schema.Field(ZQ_MEMBER(m_group_NOTI));
    schema.Field(ZQ_MEMBER(m_PopupTutorial));
    schema.Field(ZQ_MEMBER(m_PopupLanguage));
    schema.Field(ZQ_MEMBER(m_PopupFlag));
    schema.Field(ZQ_MEMBER(m_loginButton));
    schema.Handler(ZQ_MEMBER(Button_BGM));
    schema.Handler(ZQ_MEMBER(Button_FX));
    schema.Handler(ZQ_MEMBER(Button_AllSound));
    schema.Handler(ZQ_MEMBER(Button_NOTI));
    schema.Handler(ZQ_MEMBER(Button_Language));
    schema.Handler(ZQ_MEMBER(Button_Flag));
    schema.Handler(ZQ_MEMBER(Button_Tutorial));
    schema.Handler(ZQ_MEMBER(GoogleLogin));
    schema.Handler(ZQ_MEMBER(Button_Social));
    schema.Handler(ZQ_MEMBER(Button_Support));
}

void ScriptPopupOption::OnStart() {
    m_Label_version->SetText(fmt::format("Ver.{} (sv.{})", G::BuildSettings().ApkVersion(), STD::I().m_server_app_ver));
    ResetState();
    SetLoginButtonState();
}

void ScriptPopupOption::ResetState() {
    ShowEither(*m_group_SFX, STD::I().OPTION_FX(), "On", "Off");
    ShowEither(*m_group_NOTI, STD::I().OPTION_NOTI(), "On", "Off");
}

void ScriptPopupOption::SetLoginButtonState() {
    ShowEither(*m_loginButton, G::Platform().IsAuth(ServiceType::Google), "logout", "login");
}

void ScriptPopupOption::Button_BGM() {
    STD::I().SetOPTION_BGM(!STD::I().OPTION_BGM());
    ResetState();
}

void ScriptPopupOption::Button_FX() {
    STD::I().SetOPTION_FX(!STD::I().OPTION_FX());
    ResetState();
}

// With music on and effects off, this leaves music off and effects on; it does not bring the two
// to the same value.
void ScriptPopupOption::Button_AllSound() {
    Button_BGM();
    Button_FX();
}

void ScriptPopupOption::Button_NOTI() {
    STD::I().SetOPTION_NOTI(!STD::I().OPTION_NOTI());
    ResetState();
}

void ScriptPopupOption::Button_Support() {
    const Letter letter = SupportLetter();
    // Encoding keeps the letter's own signs from being read as part of the link: an "&" in the
    // subject becomes "%26" instead of starting a new field.
    device::Links::Open(fmt::format("mailto:{}?subject={}&body={}", G::BuildSettings().LinkUrl_SUPPORT_MAIL,
                                    PercentEncode(letter.subject), PercentEncode(letter.body)));
}

void ScriptPopupOption::GoogleLogin() {
    // The question's key is chosen from the present state, and CallBack acts on that key without
    // looking at the state again.
    if (G::Platform().IsAuth(ServiceType::Google)) {
        STM::I().PopupYesNo(this, Object(), "알림", "구글 계정 로그아웃을 진행합니다.", "CallBack", kSignOut);
    } else {
        STM::I().PopupYesNo(this, Object(), "알림", "구글 계정 로그인을 진행합니다.", "CallBack", kSignIn);
    }
}

void ScriptPopupOption::CallBack(const std::string& type) {
    // Taken first, because the account's id is a credential and must stay out of the log.
    if (type.starts_with(kSwitchAccount)) {
        MSG_paser pieces(type);
        AnswerKey::Receive(pieces.NextToken());
        // Braces evaluate their items from left to right, so the type is read before the id.
        // Parentheses would not promise that order.
        return SwitchTo({pieces.NextToken(), pieces.NextToken()});
    }
    SignInPopup::CallBack(type);
    if (type == kSignIn) SignIn();
    if (type == kSignOut) SignOut();
}

void ScriptPopupOption::SignIn() {
    // Keeps MayClose false until the result arrives, because the callback below uses this popup.
    m_inLoginProgress = true;
    Start(ProcessStartAuth(ServiceType::Google, [this](const AuthResult& result) {
        // A failed attempt leaves the saved value as it was, so a player who had signed out stays
        // signed out.
        if (result.IsSuccess) Net_ST::I().SAVETEXT(kSignedOutKey, "false");
        SetLoginButtonState();
        m_inLoginProgress = false;
    }));
}

void ScriptPopupOption::SignOut() {
    G::Platform().LogoutAuth(ServiceType::Google);
    Net_ST::I().SAVETEXT(kSignedOutKey, "true");
    SetLoginButtonState();
}

void ScriptPopupOption::Button_Social() {
    // A second press while the routine runs is ignored, so two link requests cannot overlap.
    if (!m_linking.IsRunning()) m_linking = Start(Check_Social());
}

Routine ScriptPopupOption::Check_Social() {
    constexpr ServiceType kService = ServiceType::Facebook;
    if (!G::Platform().IsAuth(kService) && HasSocialNetwork()) {
        co_await ProcessStartAuth(kService,
                                  [](const AuthResult& result) { Log::Info("페이스북 로그인:{}", result.IsSuccess); });
    }
    // Asks the platform again instead of keeping the result, which covers a failed sign-in, a
    // skipped one and an earlier one alike.
    if (!G::Platform().IsAuth(kService)) co_return;

    // Shared, so that the record lives on while this routine is suspended and the platform's
    // routine fills it. An id that is still empty afterwards counts as a failed link.
    const auto profile = std::make_shared<SocialInfo>();
    co_await G::Platform().ProcessGetSocialInfo(kService, profile);
    if (BuildSettings::IsTestBuild()) STM::I().ShowToast("페북아이디 : " + profile->Id);
    if (profile->Id.empty()) co_return CallBack(kLinkFailed);
    co_await Link({"facebook", profile->Id});
}

// Takes the account by value, so the routine has its own copy after each wait.
Routine ScriptPopupOption::Link(SocialAccount account) {
    // The request would wait in the queue, and link the account later without the device learning of it.
    if (!Net_ST::I().IsConnect()) co_return CallBack(kLinkFailed);
    const auto token = std::make_shared<std::string>();
    co_await FetchSignInToken(account.type, token);
    ScriptNet sender;
    Net_ST::I().Call_SocialLink(sender, account.type, account.id, *token, false);
    QueueObj reply = co_await Net_ST::I().Receive_Coroutine(sender);

    // Tested before Failed, so that an id already in use leads to a question and not to the
    // general error message.
    if (reply.m_netType == MSG_TYPE::SERVER_MSG_ALREADY_USE_VAL) {
        STM::I().PopupYesNo(this, Object(), "사용중인 소셜아이디",
                            "연결된 계정을 불러올까요?\n주의:현재 진행중인 게임은 소실됩니다.", "CallBack",
                            fmt::format("{}|{}|{}", kSwitchAccount, account.type, account.id));
    } else if (reply.Failed()) {
        reply.LogFailure("Check_Social");
        STM::I().Default_Event(this, Object(), reply.m_netType, reply.m_msg_receive);
    } else if (reply.m_msg_receive.NextToken() == "ok") {
        // Stored only after the server's "ok", so that a refused link leaves the device's record
        // alone.
        account.Store();
        STM::I().PopupOk(this, Object(), "연결 성공", "소셜 계정이 등록되었습니다.");
    } else {
        CallBack(kLinkFailed);
    }
}

// Drops the present game on this device and moves to the other account. The new account is stored
// after the clearing steps, so that they cannot touch it, and before MoveCi, so that the restart
// can use it.
void ScriptPopupOption::SwitchTo(const SocialAccount& account) {
    DataManager::Instance()->ClearUserData_Classic();
    Net_ST::I().ACCOUNT_Init();
    STD::I().SetPLAYING_STAGE("0");
    Net_ST::I().Call_Logout(nullptr);
    account.Store();
    STM::I().MoveCi();
}

}  // namespace zq
