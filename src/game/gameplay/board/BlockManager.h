#pragma once

#include "game/frame/Singleton.h"
#include "game/gameplay/UserData.h"

namespace zq {

class BlockManager final : public Singleton<BlockManager> {
public:
    enum class GameMode { NONE = 0, STAGE = 1, CLASSIC = 2, PVP = 3, END = 4 };

    GameMode NowMode() const { return nowMode; }
    void SetNowMode(GameMode mode) { nowMode = mode; }
    int Turn() const { return 0; }
    void SaveUserdata(UserData& /*data*/) {}

    struct {
        int index = 0;
    } nowMap;

private:
    GameMode nowMode = GameMode::NONE;
};

}  // namespace zq
