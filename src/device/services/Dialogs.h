#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/ProcessWide.h"
#include "engine/scene/SceneObject.h"

namespace zq::device {

/// The system's own alerts and toasts. They take their texts in Korean and show them in the player's language.
class Dialogs : public ProcessWide<Dialogs> {
public:
    static void Alert(std::string title, std::string message, std::string button, std::function<void()> onClosed = {});
    /// A short line that goes away by itself, and replaces the one before.
    static void Toast(const std::string& message);

    // What has been shown, as the player read it, oldest first.
    std::vector<std::string> alertTitles;
    std::vector<std::string> toasts;

private:
    Ref<SceneObject> m_toast;
};

}  // namespace zq::device
