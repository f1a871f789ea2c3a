/*
 * Shows alerts through a sheet and toasts through one reused object, and keeps a translated record
 * of both.
 */
#include "device/services/Dialogs.h"

#include "device/services/Sheet.h"
#include "device/services/Wording.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Label.h"

namespace zq::device {

void Dialogs::Alert(std::string title, std::string message, std::string button, std::function<void()> onClosed) {
    // Recorded first, because the title is moved from below.
    Current().alertTitles.push_back(Wording::Of(title));
    const auto onAnswer = [onClosed = std::move(onClosed)](int /*button*/) {
        if (onClosed) onClosed();
    };
    Sheet::Show({std::move(title), std::move(message), {std::move(button)}, false, onAnswer});
}

void Dialogs::Toast(const std::string& message) {
    Ref<SceneObject>& toast = Current().m_toast;
    // Made once and kept across scenes; later toasts only change its text and restart its tween.
    if (!toast) {
        toast = LoadTemplate("device/Toast")->Instantiate();
        toast->SurviveSceneLoads();
    }
    std::string shown = Wording::Of(message);
    toast->GetBelow<Label>()->SetText(shown);
    toast->GetBelow<Tween>()->Restart();
    Current().toasts.push_back(std::move(shown));
}

}  // namespace zq::device
