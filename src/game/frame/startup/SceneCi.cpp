#include "game/frame/startup/SceneCi.h"

#include <fmt/core.h>

#include "base/Log.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "device/services/Links.h"
#include "device/services/Movie.h"
#include "device/services/Sheet.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/ads/AdmobHelper.h"
#include "game/frame/ApplicationObject.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/frame/popups/Placement.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/frame/startup/ScriptPopupPolicy.h"
#include "game/net/Net_ST.h"
#include "game/platform/Device.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"
#include "game/screens/anim/AF_STM.h"

namespace zq {
namespace {

constexpr float kOfflineMinutes = 1;

constexpr const char* kRetry = "ok_재시도";
constexpr const char* kUpdate = "ok_업데이트";
constexpr const char* kShowTerms = "ok_약관보기";
constexpr const char* kAcceptTerms = "ok_약관동의";
constexpr const char* kRefuseTerms = "ok_약관거부";

bool MustAskForTerms() {
    const device::Phone& phone = device::Phone::Current();
    return !STD::I().MAINMENU_POLICY() && (phone.platform != device::Platform::Android || phone.Language() == "ko");
}

void GiveUpOnServer() {
    Net_ST::I().SetDisConnect(kOfflineMinutes);
    STM::I().ShowToast("서버를 찾을 수 없습니다");
}

}  // namespace

ZQ_BEHAVIOUR(SceneCi);

void SceneCi::Describe(Schema<SceneCi>& schema) {
    schema.Field(ZQ_MEMBER(m_PopupPolicy));
    schema.Field(ZQ_MEMBER(m_PopupParent));
    schema.Field(ZQ_MEMBER(VideoBackground));
    schema.Field(ZQ_MEMBER(m_VerText));
    schema.Field(ZQ_MEMBER(m_ani_ci));
    schema.Field(ZQ_MEMBER(m_isWaitAni));
    schema.Field(ZQ_MEMBER(m_move_scene));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void SceneCi::OnStart() {
    Device::LogStartupTime("SceneCi.InitStart");
    STD::I().m_isView_MainPolicy = VIEW_STATE::NONE;

    if (G::BuildSettings().IsHexmarch()) {
        if (VideoBackground) VideoBackground->SetActive(true);
        G::App().Start(PlayIntro(this));
    } else {
        EndIntro();
    }
}

void SceneCi::OnDestroy() {
    AF_STM::I().Resource_Clear();
}

Routine SceneCi::PlayIntro(Ref<SceneCi> scene) {
    co_await device::Movie::Play("Movie/Ci.mp4");
    co_await EndOfFrame();
    if (scene) scene->EndIntro();
}

void SceneCi::EndIntro() {
    _isShowedIntro = true;
    if (VideoBackground) VideoBackground->SetActive(false);
}

void SceneCi::OnFrame() {
    if (G::HasFailed()) return;
    switch (m_UI_SATATE) {
        case UI_STATE::CREATED: return Update_CREATED();
        case UI_STATE::OPEN_ANI: return Update_OPEN_ANI();
        case UI_STATE::CALL_VER:
            if (!Net_ST::I().IsConnect()) m_UI_SATATE = UI_STATE::CHECK_POLICY;
            return;
        case UI_STATE::CHECK_POLICY: return Update_CHECK_POLICY();
    }
}

void SceneCi::Update_CREATED() {
    Device::LogStartupTime("SceneCi.Update_CREATED");
    if ((m_isWaitAni && !m_ani_ci->m_isPause) || !_isShowedIntro || !CheckTestDevice()) return;

    m_VerText->SetText(fmt::format("Ver.{}", G::BuildSettings().ApkVersion()));
    STM::I().RequestLocalNotificationPermissions();

    m_UI_SATATE = UI_STATE::OPEN_ANI;
    Net_ST::I().Connect(true, this);
    m_ani_ci->m_isLoop = true;
    m_ani_ci->m_isAutoUpdate = true;
    m_ani_ci->m_isPause = false;
}

bool SceneCi::CheckTestDevice() {
    if (_isCheckAdmobDeviceId) return *_isCheckAdmobDeviceId;
    _isCheckAdmobDeviceId = AdmobHelper::CheckAdmobTestDevice();
    if (*_isCheckAdmobDeviceId) return true;

    const std::string id = AdmobHelper::GetAdmobDeviceId();
    device::Sheet::Show({
        .title = "애드몹 Test",
        .text = "애드몹 테스트 디바이스로 등록 되지않은 디바이스 입니다.\n구글독스에 추가 해주세요.\n(" + id + ")",
        .buttons = {"ID 공유하기", "확인"},
        .onAnswer =
            [id, scene = Ref<SceneCi>(this)](int button) {
                if (button == 0) Device::ShareCustom(id);
                if (scene) scene->_isCheckAdmobDeviceId = true;
            },
    });
    AdmobHelper::IgnoreCheckAdmobTestDevice = true;
    return false;
}

void SceneCi::Update_OPEN_ANI() {
    Device::LogStartupTime("SceneCi.Update_OPEN_ANI");
    if (Net_ST::I().IsConnect()) {
        m_UI_SATATE = UI_STATE::CALL_VER;
        Start(CheckVer());
        G::App().Start(Check_QX_json());
    } else {
        if (BuildSettings::IsTestBuild()) STM::I().ShowToast("[오프라인 감지] 버전체크 건너뜀");
        m_UI_SATATE = UI_STATE::CHECK_POLICY;
    }
}

Routine SceneCi::CheckVer() {
    Device::LogStartupTime("SceneCi.CheckVerStart");
    const bool isIos = device::Phone::Current().platform == device::Platform::Ios;
    Log::Info("[{} 버젼 콜]", isIos ? "IOS" : "안드로이드");
    ScriptNet sender;
    Net_ST::I().Call_PublicValue(sender, isIos ? "ver_ios" : "ver_and");
    QueueObj reply = co_await Net_ST::I().Receive_Coroutine(sender);

    Device::LogStartupTime("SceneCi.CheckVer_PublicValueVerEnd");
    if (reply.Failed()) co_return GiveUpOnServer();
    MSG_paser& fields = reply.m_msg_receive;
    if (!Contains(fields.NextToken(), "ver_")) Log::Error("네트워크 에러 not ver_ios or ver_and : 원하지않는값 전달");
    m_isEventSkip = true;
    Log::Info("[ver_and]:{}", fields.GetText());

    const std::string text = fields.NextToken();
    const std::optional<int> version = TryParseInt(text);
    if (!version) {
        Log::Warning("The server's version is not a number: \"{}\"", text);
        m_UI_SATATE = UI_STATE::CHECK_POLICY;
        co_return;
    }
    STD::I().m_server_app_ver = *version;

    if (G::BuildSettings().ApkVersion() < *version) {
        STM::I().PopupOk(this, m_PopupParent, "클라이언트 업데이트",
                         "신규 클라이언트가 업로드 되었습니다.\n스토어로 이동합니다", "CallBack", kUpdate);
        co_return;
    }
    co_await SignIn();
    m_UI_SATATE = UI_STATE::CHECK_POLICY;
    Device::LogStartupTime("SceneCi.CheckVerEnd");
}

Routine SceneCi::SignIn() {
    Net_ST& net = Net_ST::I();
    // The main scene signs a social account in.
    if (!net.LOADTEXT("SOCIAL_TYPE").empty()) co_return net.SAVETEXT("IS_FIRST_PLAY", "false");
    if (net.LOADTEXT("LOGIN_UID").empty()) co_await net.QUICK_JOIN();
    co_await net.QUICK_LOGIN();
}

Routine SceneCi::Check_QX_json() {
    ScriptNet sender;
    Net_ST::I().Call_PublicValue(sender, "corvex_json");
    QueueObj reply = co_await Net_ST::I().Receive_Coroutine(sender);
    if (reply.m_netType == MSG_TYPE::SOCKET_TIMEOUT) co_return GiveUpOnServer();

    if (reply.m_msg_receive.NextToken() != "corvex_json") Log::Error("네트워크 에러 Check_QX_json : 원하지않는값 전달");
    STD::I().m_corvex_json = reply.m_msg_receive.NextToken();
}

void SceneCi::Update_CHECK_POLICY() {
    Device::LogStartupTime("SceneCi.Update_CHECK_POLICY");
    VIEW_STATE& terms = STD::I().m_isView_MainPolicy;
    if (terms == VIEW_STATE::SHOWING) return;
    if (terms == VIEW_STATE::OPENED || !MustAskForTerms()) return Goto_Next_Scene();

    if (const Ref<SceneObject> popup = Make_Popup(m_PopupPolicy, false)) {
        popup->Get<ScriptPopupPolicy>()->Init_Callback(this, "CallBack", kAcceptTerms, kRefuseTerms);
        terms = VIEW_STATE::SHOWING;
    }
}

void SceneCi::Goto_Next_Scene() {
    if (!std::exchange(m_isPushed, true) && STD::I().IsLocalPushDue()) {
        Log::Info("SET LOCAL PUSH");
        STD::I().Local_Push();
    }
    Device::LogStartupTime("SceneCi.Goto_Next_Scene");
    LoadScene(m_move_scene);
}

Ref<SceneObject> SceneCi::Make_Popup(Ref<SceneObject> popupTemplate, bool isMust) {
    return PlaceInHolder(popupTemplate, m_PopupParent, isMust);
}

void SceneCi::CallBack(const std::string& type) {
    const AnswerKey key = AnswerKey::Receive(type);
    if (key == kRetry) {
        m_isEventSkip = false;
    } else if (key == kUpdate) {
        m_isEventSkip = false;
        device::Links::Open(G::BuildSettings().PatchUrl());
        Start(CheckVer());
    } else if (key == kAcceptTerms) {
        STD::I().m_isView_MainPolicy = VIEW_STATE::OPENED;
        STD::I().SetMAINMENU_POLICY(true);
    } else if (key == kRefuseTerms) {
        STM::I().PopupOk(this, m_PopupParent, "게임진행 안내", "약관 동의가 필요합니다.\r\n게임을 종료합니다.",
                         "CallBack", kShowTerms);
    } else if (key == kShowTerms) {
        STD::I().m_isView_MainPolicy = VIEW_STATE::NONE;
    }
}

void SceneCi::Event(MSG_TYPE type, MSG_paser& reply) {
    if (m_isEventSkip) return;
    if (type == MSG_TYPE::SERVER_NOTFOUND) {
        m_isEventSkip = true;
    } else {
        STM::I().Default_Event(this, Object().Parent(), type, reply);
    }
}

}  // namespace zq
