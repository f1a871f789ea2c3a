#pragma once

#include "engine/scene/Behaviour.h"
#include "game/gameplay/board/BoardObjects.h"

namespace zq {

/// Lends the scene's objects to `BlockManager`, and picks the map. Its own object is the board's space.
class BlockSupport final : public Behaviour, public BoardObjects {
public:
    static void Describe(Schema<BlockSupport>& schema);

    bool inited = false;

private:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace zq
