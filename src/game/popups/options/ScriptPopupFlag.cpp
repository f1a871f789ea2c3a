/*
 * Builds a row for each country code and stores the one that is picked. SetLayout puts a fixed
 * group of codes first and then the rest of the atlas, while the row list remembers which code a
 * row stands for. ClickFlag turns the clicked row back into that code, updates the session and the
 * saved text, starts the save, runs the callback, opens the notice and closes.
 */
#include "game/popups/options/ScriptPopupFlag.h"

#include <algorithm>
#include <array>

#include "base/Text.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/popups/Placement.h"
#include "game/net/Net_ST.h"
#include "game/popups/options/ScriptPopupChangeFlag.h"

namespace zq {
namespace {

constexpr std::string_view kNoFlag = "none";
constexpr std::array<std::string_view, 12> kFirstFlags{"us", "in", "gb", "de", "fr", "kr",
                                                       "br", "jp", "ca", "tw", "ru", "cn"};

// Leaves out the two entries that are no country, and the first flags, which would otherwise be
// listed twice.
bool IsOtherCountry(std::string_view code) {
    return code != kNoFlag && code != "auto" && std::ranges::find(kFirstFlags, code) == kFirstFlags.end();
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupFlag);

void ScriptPopupFlag::Describe(Schema<ScriptPopupFlag>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_RowBase_item));
    schema.Handler(ZQ_MEMBER(ClickFlag));
}

void ScriptPopupFlag::SetLayout() {
    m_RowBase_item.Clear();
    Ref<Sprite> shown;
    for (const std::string_view code : kFirstFlags) shown = AddFlag(code);
    // The atlas is found through the last sprite added, so kFirstFlags must not be empty.
    for (const std::string& code : Atlas::Find(shown->Image().atlas)->SpriteNames()) {
        if (IsOtherCountry(code)) AddFlag(code);
    }
    m_RowBase_item.Rewind();
}

Ref<Sprite> ScriptPopupFlag::AddFlag(std::string_view code) {
    const Ref<Sprite> sprite = m_RowBase_item.Add(code, ToLower(code))->Get<Sprite>();
    sprite->SetSpriteName(std::string(code));
    return sprite;
}

void ScriptPopupFlag::ClickFlag(Ref<SceneObject> flag) {
    const std::string* code = m_RowBase_item.RecordOf(flag);
    if (!IsReady() || !code) return;

    Net_ST& net = Net_ST::I();
    // The old code is kept for the notice, since m_FLAG is overwritten here.
    const std::string prev = std::exchange(net.m_FLAG, *code);
    net.SAVETEXT("SELECT_FLAG", *code);
    Start(net.OFF_Save({{"flag", *code}}));
    if (m_ClickCallBack) m_ClickCallBack();
    OpenInfoPopup(prev, *code);
    Close();
}

void ScriptPopupFlag::OpenInfoPopup(const std::string& prev, const std::string& current) const {
    // A first choice replaces no flag, so there is nothing to compare.
    if (prev == kNoFlag) return;
    const Ref<SceneObject> notice = PlaceAbove(LoadTemplate("Prefabs/Ui_Popup/PopupChangeFlag"), Object().Parent());
    notice->Get<ScriptPopupChangeFlag>()->Init(prev, current);
}

}  // namespace zq
