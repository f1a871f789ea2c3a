#pragma once

#include "game/screens/effects/flipbooks/FlipBook.h"

namespace zq {

/// A flip-book that, with `AutoStart`, starts when it is created.
class ImageRotationEffect : public FlipBook {
public:
    static void Describe(Schema<ImageRotationEffect>& schema);

    /// It starts each time it is enabled instead.
    bool AutoRestart = false;

private:
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace zq
