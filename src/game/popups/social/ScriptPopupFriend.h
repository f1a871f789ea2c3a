#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/frame/popups/NetPopup.h"
#include "game/frame/popups/RowList.h"

namespace zq {

class Label;

/// The player's friends, a row that makes a new one, and below it those who have asked.
class ScriptPopupFriend : public NetPopup {
public:
    static void Describe(Schema<ScriptPopupFriend>& schema);

    void ROW_RELOAD();
    void ROW_DELETE(Ref<SceneObject> row);
    void FRIEND_MAKE();

    // A row's buttons pass its nickname label.
    void FRIEND_MSG(Ref<SceneObject> label);
    void FRIEND_MAIL(Ref<SceneObject> label);
    void FRIEND_ACCEPT(Ref<SceneObject> label);
    void FRIEND_DENIED(Ref<SceneObject> label);
    void FRIEND_DELETE(Ref<SceneObject> label);

    void CallBack(const std::string& type);
    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    /// Each row stands for its index in the reply.
    using Rows = RowList<int>;

    void OnStart() override { ROW_RELOAD(); }
    void OnFrame() override;

    void ClearRows();
    /// Reads one player into a row, and answers the field of minutes, which each list shows in its own way.
    std::string ReadPlayer(Ref<SceneObject> row, MSG_paser& reply);
    /// As the server knows it.
    const std::string& NickOn(Ref<SceneObject> label) const;
    void ReadFriends(MSG_paser& reply);
    void ReadRequests(MSG_paser& reply);
    void ReadAcceptance(const std::string& outcome);

    Rows m_row_friend;
    Rows m_row_new;
    Rows m_row_wait;
    Ref<Label> m_info_friends;
    Ref<SceneObject> m_loading;

    /// The nickname of each row, by the label that shows it without a disguise, as requests name it.
    std::vector<std::pair<Ref<SceneObject>, std::string>> m_nicks;
    /// The friend for whom a text is being typed.
    std::string m_msg_target;
    bool m_tableRepaint = false;
};

}  // namespace zq
