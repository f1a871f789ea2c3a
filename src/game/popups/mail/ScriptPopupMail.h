#pragma once

#include "game/frame/popups/NetPopup.h"
#include "game/frame/popups/RowList.h"
#include "game/popups/mail/Mail.h"

namespace zq {

/// The mailbox: lists the newest mails, opens one, claims them all, and deletes those that are read.
class ScriptPopupMail : public NetPopup {
public:
    static void Describe(Schema<ScriptPopupMail>& schema);

    void LoadMailList(int start, int length);
    /// For a mail that has nothing left to claim. The main scene's count of new mails follows.
    void MarkRead(const std::string& mailId);
    /// Takes the mail off the list and has it deleted. Does nothing for one that is not listed.
    void MailRemove(const std::string& mailId);

    /// Given the row or anything inside it.
    void Click_ViewDetail(Ref<SceneObject> row);
    void Click_Mail_ReceiveAll();
    void Click_ReadMail_Remove();
    void CallBack(const std::string& type);
    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    /// Reports the reply to one request together with the mails that the request named.
    class Errand;

    struct Listed {
        Ref<SceneObject> row;
        Mail mail;
    };

    void OnStart() override;
    void OnFrame() override;
    void OnClosing() override;

    void ReadList(MSG_paser& reply);
    void AddRow(Mail mail);
    void CountNewMails() const;
    void Delete(const std::vector<std::string>& mailIds);
    RowList<std::string>& RowsOf(const Mail& mail);

    NetSender NewErrand(std::vector<std::string> mailIds);
    void OnErrandReply(const std::vector<std::string>& mailIds, MSG_TYPE type, MSG_paser& reply);
    void ReadReceipt(const std::vector<std::string>& mailIds, MSG_paser& reply);
    void DeleteReadMails();
    void Tell(std::string title, std::string text, std::string key);

    Ref<SceneObject> m_MailDetail;
    // Each row stands for its mail's id.
    RowList<std::string> m_row_item;
    RowList<std::string> m_row_msg;
    RowList<std::string> m_row_visit;
    Ref<SceneObject> m_empty;
    Ref<SceneObject> m_loading;

    /// Newest first.
    std::vector<Listed> m_listed;
    std::vector<std::shared_ptr<NetEventReceiver>> m_errands;
    int m_mail_length = 0;
    bool m_tableRepaint = false;
};

}  // namespace zq
