#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class PauseUI;

/// Pauses the game: by its button, by the back key, and when the application goes to the background for any reason
/// but an ad.
class PauseButton : public Behaviour {
public:
    static void Describe(Schema<PauseButton>& schema);

    void DoYourJob();

private:
    void OnFrame() override;
    void OnLateFrame() override;
    void OnApplicationPause(bool isPaused) override;

    Ref<PauseUI> UImama;
    /// A back key that closes a panel must not pause the game as well.
    bool m_frameBeganInPopup = false;
};

}  // namespace zq
