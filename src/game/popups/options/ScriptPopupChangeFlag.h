#pragma once

#include "game/frame/popups/MessageBox.h"

namespace zq {

class Picture;

/// Shows the old flag beside the new one.
class ScriptPopupChangeFlag final : public MessageBox {
public:
    static void Describe(Schema<ScriptPopupChangeFlag>& schema);

    /// A code without a texture leaves its place empty.
    void Init(const std::string& prev, const std::string& current);

private:
    Ref<Picture> PrevSprite;
    Ref<Picture> CurrentSprite;
};

}  // namespace zq
