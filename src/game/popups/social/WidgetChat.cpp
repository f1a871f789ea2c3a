/*
 * Listens for chat pushes and shows the latest one in a strip that appears with the first complete
 * message. Later messages overwrite the text, and nothing here hides the strip again. Pressing it
 * leads to Show_Chat, which puts the chat popup into its holder.
 */
#include "game/popups/social/WidgetChat.h"

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/popups/Placement.h"
#include "game/net/Net_ST.h"

namespace zq {

ZQ_BEHAVIOUR(WidgetChat);

void WidgetChat::Describe(Schema<WidgetChat>& schema) {
    schema.Field(ZQ_MEMBER(m_chat_text));
    schema.Field(ZQ_MEMBER(m_strip));
    schema.Field(ZQ_MEMBER(m_PopupChat));
    schema.Field(ZQ_MEMBER(m_PopupParent));
    schema.Handler(ZQ_MEMBER(Show_Chat));
}

void WidgetChat::OnStart() {
    Net_ST::I().Regist_AlertWidget_CHAT(this);
    m_chat_text->SetText("");
    m_strip->SetActive(false);
}

void WidgetChat::Show_Chat() const {
    // Without a holder there is nowhere to put the popup, so the press is logged and has no other
    // effect.
    if (!m_PopupParent) return Log::Error("WidgetChat - Make_Popup 오류: m_PopupParent 값이 없음");
    PlaceInHolder(m_PopupChat, m_PopupParent, false);
}

void WidgetChat::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type != MSG_TYPE::CHAT_MSG) return;
    const std::string nick = reply.NextToken();
    const std::string text = reply.NextToken();
    // A push that lacks the nickname or the text leaves the previous line standing.
    if (nick.empty() || text.empty()) return;

    // The nickname stands inside the markup, where only a bracket's wide twin is harmless.
    m_chat_text->SetTextWithLiteral("[67C025]" + Replace(WithoutDisguising(nick), "[", "［") + " : [-]",
                                    WithoutDisguising(text));
    m_strip->SetActive(true);
}

}  // namespace zq
