#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"

namespace zq {

class AF_SPRITE_ANI;

/// An animated thing on the field that can be knocked from its place.
class Game_Obj : public Behaviour {
public:
    enum class CAR_STATE { RUNNING, CRASHING, FLYING };
    enum class OBJ_TYPE { NONE, CAR_PLAYER, CAR_ENEMY, ITEM_COIN, ITEM_BOOST, ITEM_BOX, ITEM_GOAL };

    /// m_afAni.
    static void Describe(Schema<Game_Obj>& schema);

    /// A keyframe clip of the animation's object.
    void Play_Ani(std::string_view name);

    CAR_STATE m_CAR_SATATE = CAR_STATE::RUNNING;
    OBJ_TYPE m_OBJ_TYPE = OBJ_TYPE::NONE;

protected:
    Ref<AF_SPRITE_ANI> m_afAni;
    /// Scales how far a knock pushes.
    float m_ROAD_W_gap = 10;
    Vec2 m_oldPos{0};
    Vec2 m_targetPos{0};
    /// Seconds left of the push, and its whole length.
    float m_handling_timeNow = 0;
    float m_handling_timeMax = 0;
};

}  // namespace zq
