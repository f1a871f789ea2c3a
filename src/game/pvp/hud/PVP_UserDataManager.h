#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class PVP_UserInfo;

/// Holds the two sides of the game scene's duel display.
class PVP_UserDataManager : public Behaviour {
public:
    static void Describe(Schema<PVP_UserDataManager>& schema);

    /// Once the board is built, since the sides count its blocks.
    void Init(bool aiMatch) const;

    /// The player's side and the opponent's.
    Ref<PVP_UserInfo> pvpUser1_Info;
    Ref<PVP_UserInfo> pvpUser2_Info;

private:
    void OnCreate() override;
};

}  // namespace zq
