#pragma once

#include <string_view>

#include "game/frame/popups/MessageBox.h"

namespace zq {

/// The everyday message box, with an icon for the kind of news. A template may leave out the icons it never shows.
class ScriptPopupOk : public MessageBox {
public:
    /// A message box's fields, and: m_textWithStar, GiftIcon, CheckIcon, VideoIcon, StarIcon, offlineIcon.
    static void Describe(Schema<ScriptPopupOk>& schema);

    /// `type` is "Check" (or empty), "Reward", "AdReward" or "Offline". A reward's text stands beside a star.
    void init_ok(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey, std::string title,
                 std::string text, std::string_view type, bool isReward);
    void init_ok(Ref<Behaviour> sender, std::function<void()> action, std::string title, std::string text);
    void init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                     const std::string& cancelMethod, std::string cancelKey, std::string title, std::string text);

private:
    void OnFrame() override;
    void ShowIcon(std::string_view type);
    void ShowAsReward(bool isReward);

    Ref<Label> m_textWithStar;
    Ref<SceneObject> GiftIcon;
    Ref<SceneObject> CheckIcon;
    Ref<SceneObject> VideoIcon;
    Ref<SceneObject> StarIcon;
    Ref<SceneObject> offlineIcon;
};

}  // namespace zq
