/*
 * Reads a mail's date and splits its title field into the kind letter and the visible title.
 */
#include "game/popups/mail/Mail.h"

#include <fmt/core.h>

#include "base/Numbers.h"
#include "game/frame/STM.h"
#include "wire/MailTitles.h"

namespace zq {

DateTime Mail::ReadDate(MSG_paser& reply) {
    const std::optional<DateTime> date = DateTime::TryParse(reply.NextToken(), "yyyy-MM-dd-HH-mm");
    if (!date) throw FormatError(fmt::format("\"{}\" is not a date", reply.Token()));
    return *date;
}

Mail::ROW_TYPE Mail::Type() const {
    // Without a colon the whole field is the kind, so "Hello" falls through to ITEM, as "i:Hello"
    // does.
    const std::string kind = titleField.substr(0, titleField.find(':'));
    return kind == "v" ? ROW_TYPE::VISIT : kind == "m" ? ROW_TYPE::MSG : ROW_TYPE::ITEM;
}

std::string Mail::Title() const {
    if (titleField == wire::kRankRewardTitle) return STM::I().Trans("랭킹 보상");
    const std::size_t colon = titleField.find(':');
    // Just the first colon cuts: "m:Sale: today" gives "Sale: today".
    return colon == std::string::npos ? titleField : titleField.substr(colon + 1);
}

}  // namespace zq
