#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// While the game is offline, fades and disables the button on its object and lays a copy of `m_Icon` over it.
class ScriptOfflineGuard : public Behaviour {
public:
    static void Describe(Schema<ScriptOfflineGuard>& schema);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ShowOnline(bool isOnline);

    Ref<SceneObject> m_Icon;
    /// A sibling rather than a child, so that it does not fade with the button.
    Ref<SceneObject> m_InstantIcon;
    bool m_isOnline = true;
};

}  // namespace zq
