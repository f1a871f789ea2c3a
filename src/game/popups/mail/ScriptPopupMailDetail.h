#pragma once

#include <map>

#include "game/frame/popups/NetPopup.h"
#include "game/frame/popups/RowList.h"
#include "game/popups/mail/Mail.h"

namespace zq {

class Label;
class Picture;
class ScriptPopupMail;

/// One mail, opened inside the mailbox: its text, its banner and link, and the goods that it carries.
class ScriptPopupMailDetail : public NetPopup {
public:
    static void Describe(Schema<ScriptPopupMailDetail>& schema);

    /// `reply` is the server's answer to opening that mail. Without an id the popup stays empty.
    void MailDetail_Init(Ref<ScriptPopupMail> list, const std::string& mailId, MSG_paser& reply);

    void Click_Receive();
    /// Asks first while there are goods to claim.
    void Click_Delete();
    void Click_Link() const;
    void CallBack(const std::string& type);
    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    void OnClosing() override;

    void SetLayout();
    void ReadAttachments();
    Routine LoadBanner(std::string address);
    void CollapseItems() const;

    Ref<Label> m_label_title;
    Ref<Label> m_label_sender;
    Ref<Label> m_label_date;
    Ref<Label> m_label_text;
    Ref<Widget> m_banner;
    Ref<Picture> m_banner_img;
    Ref<SceneObject> m_group_link;
    Ref<SceneObject> m_group_item;
    Ref<SceneObject> m_group_text;
    /// Each row stands for its attachment's key.
    RowList<std::string> m_row_item;

    Ref<ScriptPopupMail> m_mail_list;
    Mail m_mail_detail;
    std::map<std::string, std::string> m_dicAttach;
};

}  // namespace zq
