/*
 * Reads the repeated rows of a reply so that a failure can be traced to its row, and opens the box
 * that belongs to an outcome word.
 */
#include "game/popups/ReplyRows.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "game/frame/STM.h"

namespace zq {

void ReadRow(int index, const std::function<void()>& read) {
    try {
        read();
    } catch (const std::exception& error) {
        Log::Error("ScriptPopupMail.파싱 [{}]열 에러:{}", index, error.what());
        // Passed on unchanged, so the rows after a failed one are not read.
        throw;
    }
}

void ReadRows(MSG_paser& reply, int count, const std::function<void(int)>& readRow) {
    for (int index = 0; index < count; ++index) {
        ReadRow(index, [&] {
            // Tested inside the guarded read, so that a short reply is logged with its row too.
            if (reply.AtEnd()) throw FormatError("the reply ends too soon");
            readRow(index);
        });
    }
}

void ShowOutcome(Behaviour& popup, std::string_view outcome, std::initializer_list<OutcomeBox> boxes) {
    for (const OutcomeBox& box : boxes) {
        if (box.outcome == outcome) STM::I().PopupOk(&popup, popup.Object(), box.title, box.text);
    }
}

}  // namespace zq
