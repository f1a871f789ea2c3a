#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Points at an item every fifteenth turn until the player has used it once. It decides whenever it is enabled, so it
/// sits among the controls that come back for each aim. While neither item has been used, the two hints take turns.
class SkillGuid : public Behaviour {
public:
    enum class SkillType { NONE, DOUBLE, HP_HALF };

    static void Describe(Schema<SkillGuid>& schema);

private:
    void OnCreate() override { currentTurnGuidShow = ShowGuidFirst; }
    void OnEnable() override;
    Routine ShowGuid();

    Ref<SceneObject> GuidObject;
    bool ShowGuidFirst = false;
    bool currentTurnGuidShow = false;
    SkillType Type = SkillType::NONE;
};

}  // namespace zq
