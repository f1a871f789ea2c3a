#pragma once

#include <string>

#include "base/DateTime.h"
#include "game/net/MSG_paser.h"

namespace zq {

struct Mail {
    enum class ROW_TYPE { ITEM, MSG, VISIT };

    /// Reads a date field. Throws `FormatError`.
    static DateTime ReadDate(MSG_paser& reply);

    ROW_TYPE Type() const;
    /// The title field without its kind letter.
    std::string Title() const;

    std::string mail_id;
    DateTime date;
    bool is_new = false;
    std::string sender_id;
    std::string sender_nick;
    /// A kind letter, ":" and the title.
    std::string titleField;
    /// Only an opened mail has it.
    std::string text;
    std::string attach;
};

}  // namespace zq
