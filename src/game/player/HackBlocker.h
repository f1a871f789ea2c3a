#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

/// Tests the ball table and the duel maps against the digests that were taken when they were packaged, and that are
/// built into the game. A missing file counts as a changed one.
class HackBlocker final : public Behaviour {
public:
    static constexpr int mapFileCount = 70;

    static void Describe(Schema<HackBlocker>& schema);

    /// A changed table opens an error box, whose answer ends the application.
    void CheckBallFileHash();
    static bool CheckMapFileHash(int number);
    static bool AllMapFileHashCorrect();

    void CallBack(const std::string& answer);

    /// Where the error box opens.
    Ref<SceneObject> popupTransform;
};

}  // namespace zq
