#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

/// A flip-book of objects, of which it activates one at a time, in real time. They must be named "1", "2" and so on.
class ActiveRotationEffect : public Behaviour {
public:
    static void Describe(Schema<ActiveRotationEffect>& schema);

    void EffectStart();
    /// Leaves the present object active.
    void Finish();
    /// Only the loop pauses.
    void Pause() { isPaused = isPaused || Active; }
    void Restart() { isPaused = isPaused && !Active; }

    bool AutoStart = false;
    /// With `AutoStart`, it starts each time it is enabled rather than when it is created.
    bool AutoRestart = false;
    bool Loop = false;
    /// The loop begins after `StartDelayTime`.
    bool StartDelay = false;
    float StartDelayTime = 0;
    bool Finished = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    bool IsPastLast() const { return currentObjectNum > objectList.size(); }
    void Step();
    Routine PlayOnce();
    Routine PlayLoop();

    float m_change_delay = 0.1F;
    std::vector<Ref<SceneObject>> objectList;
    /// Counted from 1.
    std::size_t currentObjectNum = 1;
    Ref<SceneObject> m_lastActivated;
    bool Active = false;
    bool isPaused = false;
};

}  // namespace zq
