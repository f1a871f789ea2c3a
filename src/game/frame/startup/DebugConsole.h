#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;

/// Test builds only: shows the newest lines of the log over the game, at the tap of a corner button.
class DebugConsole : public Behaviour {
public:
    static void Describe(Schema<DebugConsole>& schema);

    void Toggle();

private:
    class Tail;

    void OnCreate() override;
    void OnFrame() override;

    Ref<SceneObject> m_window;
    Ref<Label> m_lines;
    std::shared_ptr<Tail> m_tail;
};

}  // namespace zq
