#pragma once

#include "game/frame/Singleton.h"
#include "game/gameplay/UserData.h"

namespace zq {

class BallManager final : public Singleton<BallManager> {
public:
    void SaveUserdata(UserData& /*data*/) {}
    void LoadUserdata(const UserData& /*data*/) {}
    void RefreshInvenBalls() {}
};

}  // namespace zq
