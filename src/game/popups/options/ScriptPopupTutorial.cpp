/*
 * Pages through the animations of one sprite file. Init_Callback notes the wished page, OnStart
 * learns the page count and limits that wish, and the two buttons then move m_pageNow by one and
 * call InfoReset, which redraws everything that depends on it.
 */
#include "game/popups/options/ScriptPopupTutorial.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupTutorial);

void ScriptPopupTutorial::Describe(Schema<ScriptPopupTutorial>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_buttonR));
    schema.Field(ZQ_MEMBER(m_buttonL));
    schema.Field(ZQ_MEMBER(m_page_info));
    schema.Field(ZQ_MEMBER(m_info_ani));
    schema.Field(ZQ_MEMBER(m_captions));
    schema.Handler(ZQ_MEMBER(Button_OK));
    schema.Handler(ZQ_MEMBER(Button_BACK));
}

void ScriptPopupTutorial::Init_Callback(Ref<Behaviour> sender, const std::string& method, std::string key,
                                        int startPage) {
    Popup::Init_Callback(sender, method, std::move(key));
    m_pageNow = startPage;
}

void ScriptPopupTutorial::OnStart() {
    m_pageMax = static_cast<int>(m_info_ani->Get_AniNAMEs().size());
    // The count is known only now, so the limit is applied here: with 5 pages, a start page of 9
    // becomes 4, the last.
    m_pageNow = std::min(m_pageMax - 1, m_pageNow);
    InfoReset();
}

void ScriptPopupTutorial::Button_OK() {
    if (IsLastPage()) return Close();
    ++m_pageNow;
    InfoReset();
}

void ScriptPopupTutorial::Button_BACK() {
    if (m_pageNow == 0) return;
    --m_pageNow;
    InfoReset();
}

void ScriptPopupTutorial::InfoReset() {
    m_buttonR->SetActive(!IsLastPage());
    m_buttonL->SetActive(m_pageNow > 0);
    m_page_info->SetText(fmt::format("{}/{}", m_pageNow + 1, m_pageMax));
    m_info_ani->SetAnimation(m_info_ani->Get_AniNAMEs().at(m_pageNow));
    // Captions are matched to pages by position, so their order must follow the animations.
    for (int page = 0; const Ref<SceneObject>& caption : m_captions) caption->SetActive(page++ == m_pageNow);
}

}  // namespace zq
