#pragma once

#include "engine/scene/Behaviour.h"
#include "game/net/NetEventReceiver.h"

namespace zq {

class Label;

/// One line of the main scene that shows the newest chat message, and opens the chat when it is pressed.
class WidgetChat : public Behaviour, public NetEventReceiver {
public:
    static void Describe(Schema<WidgetChat>& schema);

    void Show_Chat() const;
    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    void OnStart() override;

    Ref<Label> m_chat_text;
    /// Hidden until there is something to show.
    Ref<SceneObject> m_strip;
    Ref<SceneObject> m_PopupChat;
    Ref<SceneObject> m_PopupParent;
};

}  // namespace zq
