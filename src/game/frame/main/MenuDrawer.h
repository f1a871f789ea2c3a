#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class Tween;

/// Holds the commands that are seldom needed. It is no popup, so that they can open theirs while it slides away.
class MenuDrawer final : public Behaviour {
public:
    static void Describe(Schema<MenuDrawer>& schema);

    void Open() { SetOpen(true); }
    void Close() { SetOpen(false); }

private:
    void OnStart() override;
    void OnFrame() override;
    void SetOpen(bool isOpen);

    /// Forwards they open the drawer.
    std::vector<Ref<Tween>> m_tweens;
    /// Shown in test builds only.
    Ref<SceneObject> m_developerCommands;
    bool m_isOpen = false;
};

}  // namespace zq
