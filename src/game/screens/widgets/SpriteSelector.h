#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

class Sprite;

/// Shows one sprite of a list.
class SpriteSelector : public Behaviour {
public:
    static void Describe(Schema<SpriteSelector>& schema);

    /// An index outside the list is logged, and changes nothing.
    void SpriteSelect(int index);
    void DisableAll();

private:
    bool NeedList() const;

    std::optional<std::vector<Ref<Sprite>>> spriteItemList;
};

}  // namespace zq
