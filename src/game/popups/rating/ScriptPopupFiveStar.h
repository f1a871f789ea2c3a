#pragma once

#include "game/frame/popups/Popup.h"

namespace zq {

/// The main scene's request for a rating. `SceneMain::Show_FiveStar` counts towards it.
class ScriptPopupFiveStar final : public Popup {
public:
    static void Describe(Schema<ScriptPopupFiveStar>& schema);

    void Button_RATING();
    void Button_AFTER() { CloseWithCount("0"); }
    void Button_NEVER() { CloseWithCount("end"); }

private:
    void CloseWithCount(std::string_view count);
};

}  // namespace zq
