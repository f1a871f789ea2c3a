#pragma once

#include "game/frame/popups/MessageBox.h"

namespace zq {

/// Shows what a confirmed e-mail address has earned. The main scene pays it.
class ScriptPopupEmailReward final : public MessageBox {
public:
    static void Describe(Schema<ScriptPopupEmailReward>& schema);

private:
    void OnStart() override;
};

}  // namespace zq
