#pragma once

#include "game/frame/popups/NetPopup.h"

namespace zq {

class Label;
class TextField;
class Toggle;
struct QueueObj;

/// Takes an e-mail address and has the server send it a link. Opening that link confirms the address, and the main
/// scene pays the reward on a later entry.
class ScriptPopupEmail final : public NetPopup {
public:
    static void Describe(Schema<ScriptPopupEmail>& schema);

    void Click_Ok();
    void CALL_PRIVACY();
    void CallBack(const std::string& type);
    void Event(MSG_TYPE type, MSG_paser& reply) override { ShowServerError(type, reply); }

private:
    void OnStart() override;
    void OnFrame() override;

    /// Sends the player away when an address is confirmed or waiting already.
    Routine Call_Email();
    Routine Write_Email(std::string address);
    Routine Call_MailAdmin(std::string address);
    void ReportFailure(QueueObj& reply, std::string_view step);

    Ref<SceneObject> m_buttonOk;
    Ref<Toggle> m_toggle_apply;
    Ref<Label> m_rewardTextLabel;
    Ref<TextField> m_emailInput;
    RoutineHandle m_request;
};

}  // namespace zq
