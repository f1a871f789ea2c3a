#pragma once

#include "game/frame/popups/MessageBox.h"

namespace zq {

/// The yes-or-no box that offers an update.
class ScriptPopupPatch : public MessageBox {
public:
    static void Describe(Schema<ScriptPopupPatch>& schema);

private:
    void OnFrame() override;
};

}  // namespace zq
