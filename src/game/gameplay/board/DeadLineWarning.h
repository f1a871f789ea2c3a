#pragma once

#include <span>

#include "engine/scene/Behaviour.h"

namespace zq {

class BlockHolder;
class TweenPlayer;

/// Marks the blocks that will end the game with the next move.
class DeadLineWarning final : public Behaviour {
public:
    static void Describe(Schema<DeadLineWarning>& schema);

    void DisableAll();
    /// Unbreakable blocks are harmless, and get no marker.
    void WarningObjectActive(std::span<BlockHolder* const> blocks);

private:
    Ref<SceneObject> warningObject;
    Ref<SceneObject> warningLine;
    Ref<TweenPlayer> tween;
    Ref<SceneObject> ListParentTransform;
    std::vector<Ref<SceneObject>> warningObjectList;
};

}  // namespace zq
