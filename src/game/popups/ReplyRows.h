#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "game/net/MSG_paser.h"

namespace zq {

/// A failure of `read` is logged with the row's index, and thrown on.
void ReadRow(int index, const std::function<void()>& read);

/// The same for each index below `count`. A row that the reply lacks is a failure too.
void ReadRows(MSG_paser& reply, int count, const std::function<void(int)>& readRow);

/// The message box that answers one outcome word of a reply.
struct OutcomeBox {
    std::string_view outcome;
    const char* title;
    const char* text;
};

/// Opens the outcome's box inside the popup. Any other word shows nothing.
void ShowOutcome(Behaviour& popup, std::string_view outcome, std::initializer_list<OutcomeBox> boxes);

}  // namespace zq
