#pragma once

#include <string>

#include "base/DateTime.h"
#include "game/frame/popups/NetPopup.h"
#include "game/frame/popups/RowList.h"

namespace zq {

/// The world chat: its recent lines and every new one, with forbidden words masked.
class ScriptPopupChat : public NetPopup {
public:
    static void Describe(Schema<ScriptPopupChat>& schema);

    /// Sends what the field holds. The line is shown when the server pushes it back.
    void SendMsg(Ref<SceneObject> input);
    /// Asks whether to report the line that these two labels show.
    void SendBlock(Ref<SceneObject> nickLabel, Ref<SceneObject> textLabel);
    void CallBack(const std::string& type);
    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    /// What a row stands for: the time of its line, in UTC, and its speaker as the server names them.
    struct Line {
        DateTime sent;
        std::string nick;
    };
    using Rows = RowList<Line>;

    void OnStart() override;
    void OnFrame() override;

    void SetLayout(MSG_paser& history);
    void Add_Row(const std::string& nick, const std::string& text, DateTime sent);
    void ReadSendReply(MSG_paser& reply);
    void ReadReportReply(MSG_paser& reply);

    Rows m_chat_row_item_me;
    Rows m_chat_row_item_you;
    Ref<SceneObject> m_loading;

    // The line that is being reported.
    std::string m_block_nick;
    std::string m_block_text;
    /// Frames of layout still to do: a bubble takes one to wrap itself around its text.
    int m_tableRepaint = 0;
};

}  // namespace zq
