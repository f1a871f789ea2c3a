#pragma once

#include <vector>

#include "game/frame/popups/Popup.h"

namespace zq {

class AF_SPRITE_ANI;
class Label;

/// How to play. Its pages are the named animations of one file, in the file's order.
class ScriptPopupTutorial final : public Popup {
public:
    static void Describe(Schema<ScriptPopupTutorial>& schema);

    /// Pages count from 0, and one beyond the end means the last.
    void Init_Callback(Ref<Behaviour> sender, const std::string& method, std::string key, int startPage);

    /// Turns the page, or closes after the last.
    void Button_OK();
    void Button_BACK();

private:
    void OnStart() override;
    bool IsLastPage() const { return m_pageNow + 1 >= m_pageMax; }
    void InfoReset();

    Ref<SceneObject> m_buttonR;
    Ref<SceneObject> m_buttonL;
    Ref<Label> m_page_info;
    Ref<AF_SPRITE_ANI> m_info_ani;
    /// One for each page. An animation cannot hold words that translate.
    std::vector<Ref<SceneObject>> m_captions;
    int m_pageNow = 0;
    int m_pageMax = 1;
};

}  // namespace zq
