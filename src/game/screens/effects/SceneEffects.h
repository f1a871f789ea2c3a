#pragma once

#include "engine/scene/Behaviour.h"

// Effects that stay in their scene.

namespace zq {

class ClickSound;
class SoundSource;

/// Knocks the camera aside and lets it swing back.
class CameraShaking final : public Behaviour {
public:
    void CameraHit(Vec2 offset);

private:
    void OnCreate() override { m_cameraOrigin = Object().LocalPosition(); }
    void OnFrame() override;

    Vec2 m_cameraOrigin{0};
    Vec2 m_cameraHit{0};
    float m_handling_timeNow = 0;
};

/// A bell that is silent while its `check` is disabled by the effects option.
class BellDisableer final : public Behaviour {
public:
    static void Describe(Schema<BellDisableer>& schema);
    void Play();

private:
    Ref<ClickSound> check;
    Ref<SoundSource> sound;
};

/// Sets the volume of its object's click sound by the effects option, each time it is enabled.
class elknkcEEE final : public Behaviour {
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zq
