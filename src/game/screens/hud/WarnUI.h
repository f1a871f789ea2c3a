#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class AF_SPRITE_ANI;

/// Glows while a block stands one row above the end line, and plays its alarm once in each such turn.
class WarnUI : public Behaviour {
public:
    static void Describe(Schema<WarnUI>& schema);

private:
    void OnFrame() override;

    Ref<AF_SPRITE_ANI> ownAni;
    Ref<SceneObject> WarnBack;
    /// The turn of the last alarm.
    int warnStage = 0;
};

}  // namespace zq
