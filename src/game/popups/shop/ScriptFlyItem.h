#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

class Sprite;

/// A bought item's icon, which glides towards a target and is gone when its alpha tween ends.
class ScriptFlyItem : public Behaviour {
public:
    static void Describe(Schema<ScriptFlyItem>& schema);

    /// The positions are in the world, and the table "item" must have the id.
    void init_fly(Ref<Behaviour> sender, Vec3 start, Vec3 end, const std::string& itemId,
                  std::function<void()> endAction);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Sprite> m_BtnEnd;
    Vec3 m_pos_end{0};
    std::function<void()> m_end_ED;
    float m_updateDT = 0;
};

}  // namespace zq
