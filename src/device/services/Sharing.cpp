/*
 * Shows shared items and mails on a pausing sheet, then records them.
 */
#include "device/services/Sharing.h"

#include "base/Text.h"
#include "device/services/Sheet.h"

namespace zq::device {
namespace {

std::string WithoutTags(std::string_view html) {
    std::string text;
    bool isInTag = false;
    // Line ends are made before the tags go: "<p>Hi</p>Bye" becomes "Hi", a newline and "Bye".
    for (const char character : Replace(Replace(html, "</p>", "\n"), "<br>", "\n")) {
        if (character == '<') isInTag = true;
        // Standing between the two tests, this leaves out both brackets of a tag.
        if (!isInTag) text += character;
        if (character == '>') isInTag = false;
    }
    return std::string(Trim(text));
}

}  // namespace

void Sharing::Share(Item item) {
    // The sheet gets copies, since the item is moved into the record next.
    Sheet::Show({.title = "공유", .text = item.text, .pausesGame = true, .image = item.image});
    Current().shared.push_back(std::move(item));
}

void Sharing::Compose(Mail mail) {
    Sheet::Show({.title = "새 메일", .text = mail.subject + "\n\n" + WithoutTags(mail.htmlBody), .pausesGame = true});
    Current().mails.push_back(std::move(mail));
}

}  // namespace zq::device
