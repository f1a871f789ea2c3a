#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Overlay.h"

namespace zq::device {

/// The placeholder for a full-screen ad. It pauses the game, outlives scenes, and can be closed at any time, also by
/// the back key. A video closes by itself when it has played.
class AdScreen : public Behaviour, public Overlay {
public:
    struct Content {
        bool isVideo = false;
        std::function<void()> onClicked;
        /// After the game has resumed.
        std::function<void(bool wasWatchedToTheEnd)> onClosed;
    };

    static void Describe(Schema<AdScreen>& schema);

    static void Show(Content content);

private:
    void Follow();
    void Close() { End(false); }
    void Finish() { End(true); }
    void End(bool wasWatchedToTheEnd);

    Ref<SceneObject> m_still;
    Ref<SceneObject> m_video;
    Content m_content;
};

}  // namespace zq::device
