/*
 * Adds icons and a reward layout to the message box. Each init method sets the answers and texts,
 * then calls ShowAsReward to choose between the plain label and the one beside the star, and
 * ShowIcon to choose the picture. The function form of init_ok and init_yes_no are always plain,
 * with the "Check" icon.
 */
#include "game/frame/popups/ScriptPopupOk.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"

namespace zq {
namespace {

constexpr std::string_view kPlain = "Check";

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupOk);

void ScriptPopupOk::Describe(Schema<ScriptPopupOk>& schema) {
    schema.Inherit<MessageBox>();
    schema.Field(ZQ_MEMBER(m_textWithStar));
    schema.Field(ZQ_MEMBER(GiftIcon));
    schema.Field(ZQ_MEMBER(CheckIcon));
    schema.Field(ZQ_MEMBER(VideoIcon));
    schema.Field(ZQ_MEMBER(StarIcon));
    schema.Field(ZQ_MEMBER(offlineIcon));
}

void ScriptPopupOk::init_ok(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey, std::string title,
                            std::string text, std::string_view type, bool isReward) {
    AskOk(sender, okMethod, std::move(okKey));
    m_titleLabel->SetText(std::move(title));
    (isReward ? m_textWithStar : m_textLabel)->SetText(std::move(text));
    ShowAsReward(isReward);
    // An empty type becomes "Check" here, because ShowIcon would take it for an unknown one and
    // change nothing.
    ShowIcon(type.empty() ? kPlain : type);
}

void ScriptPopupOk::init_ok(Ref<Behaviour> /*sender*/, std::function<void()> action, std::string title,
                            std::string text) {
    AskOk(std::move(action));
    ShowTexts(std::move(title), std::move(text));
    ShowAsReward(false);
    ShowIcon(kPlain);
}

void ScriptPopupOk::init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                                const std::string& cancelMethod, std::string cancelKey, std::string title,
                                std::string text) {
    MessageBox::init_yes_no(sender, okMethod, std::move(okKey), cancelMethod, std::move(cancelKey), std::move(title),
                            std::move(text));
    ShowAsReward(false);
    ShowIcon(kPlain);
}

void ScriptPopupOk::OnFrame() {
    LimitTitleWidth();
    MessageBox::OnFrame();
}

void ScriptPopupOk::ShowIcon(std::string_view type) {
    const std::pair<std::string_view, Ref<SceneObject>> icons[] = {
        {kPlain, CheckIcon}, {"Reward", GiftIcon}, {"AdReward", VideoIcon}, {"Offline", offlineIcon}};
    // An unknown type leaves the icons as they were, instead of hiding them all. With "Offline",
    // offlineIcon is shown and the other three are hidden.
    if (std::none_of(std::begin(icons), std::end(icons), [&](const auto& icon) { return icon.first == type; })) return;
    for (const auto& [name, icon] : icons) {
        // The test allows for a template without this icon.
        if (icon) icon->SetActive(name == type);
    }
}

void ScriptPopupOk::ShowAsReward(bool isReward) {
    m_textLabel->Object().SetActive(!isReward);
    // A template that shows no rewards can do without this label and the star. With `isReward`
    // set, init_ok writes to the label directly, so there it must exist.
    if (m_textWithStar) m_textWithStar->Object().SetActive(isReward);
    if (StarIcon) StarIcon->SetActive(isReward);
}

}  // namespace zq
