/*
 * Passes the player's decision to give up on to PVP_System, which handles the rest, and logs the
 * popup's closing; it keeps no state of its own.
 */
#include "game/pvp/popups/ScriptPopupSurrender.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "game/pvp/PVP_System.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupSurrender);

void ScriptPopupSurrender::Describe(Schema<ScriptPopupSurrender>& schema) {
    schema.Inherit<Popup>();
    schema.Handler(ZQ_MEMBER(Surrender));
}

void ScriptPopupSurrender::Surrender() const {
    PVP_System::Instance()->Surrender();
}

void ScriptPopupSurrender::OnClosing() {
    Log::Info("게임종료 닫기 요청");
}

}  // namespace zq
