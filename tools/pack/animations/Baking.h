#pragma once

#include <vector>

#include "pack/animations/Motion.h"

namespace zq::pack {

struct Keyframe {
    int frame;
    Pose pose;
    /// The picture is drawn on the way to the next keyframe.
    bool isJoined = true;
};

/// Few keyframes, from frame 0 to `lastFrame`, between which straight lines look like the motion.
/// A jump is two keyframes of one frame.
std::vector<Keyframe> Bake(const Motion& motion, int lastFrame);

}  // namespace zq::pack
