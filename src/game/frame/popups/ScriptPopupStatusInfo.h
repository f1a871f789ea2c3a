#pragma once

#include "game/frame/popups/MessageBox.h"

namespace zq {

/// Shows its template's own text under a given title, and answers nobody.
class ScriptPopupStatusInfo : public MessageBox {
public:
    static void Describe(Schema<ScriptPopupStatusInfo>& schema);

    void init(std::string title);
};

}  // namespace zq
