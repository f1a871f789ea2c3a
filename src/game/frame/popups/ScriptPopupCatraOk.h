#pragma once

#include "game/frame/popups/MessageBox.h"

namespace zq {

/// A message box spoken by the game's mascot. There is only one, so `catra`, the character's number, changes nothing.
class ScriptPopupCatraOk : public MessageBox {
public:
    static void Describe(Schema<ScriptPopupCatraOk>& schema);

    void init_ok(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey, std::string title,
                 std::string text, int catra);
    void init_ok(Ref<Behaviour> sender, std::function<void()> action, std::string title, std::string text, int catra);
};

}  // namespace zq
