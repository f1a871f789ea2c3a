/*
 * Checks how a motion written in YAML becomes keyframes and poses. MotionOf parses the text, Bake
 * turns a motion into keyframes over a number of frames, and At gives the pose at one frame.
 * Outline condenses keyframes to a short string, so that a whole timeline fits in a literal.
 */
#include <gmock/gmock.h>

#include "pack/Yaml.h"
#include "pack/animations/Baking.h"

namespace zq::pack {
namespace {

using enum Pose::Channel;

Motion MotionOf(const std::string& yaml, const Motion* group = nullptr) {
    // At 10 frames a second, a key at 1 s with a delay of 0.5 s falls on frame 15.
    return {ParseYaml(yaml, "test.yaml"), 10, group};
}

/// "FRAME:X" for each keyframe, with a dash where the picture is drawn.
std::string Outline(const std::vector<Keyframe>& keyframes) {
    std::string outline;
    for (const Keyframe& keyframe : keyframes) {
        outline += std::to_string(keyframe.frame) + ":" + std::to_string(std::lround(keyframe.pose.values[X]));
        if (&keyframe != &keyframes.back()) outline += keyframe.isJoined ? "-" : " ";
    }
    return outline;
}

TEST(AnimationBaking, StraightRunsJumpsAndHiddenStretchesTakeFewKeyframes) {
    // Two keyframes on one frame make a jump, as in 5:100-5:0. With a period, the delay shifts a
    // loop that is already running, so frame 0 shows 50 and not 0.
    const std::pair<const char*, const char*> cases[] = {
        {"{ x: 5 }", "0:5-20:5"},
        {"{ x: [[0, 0], [1, 100]], delay: 0.5 }", "0:0-5:0-15:100-20:100"},
        {"{ x: [[0, 0], [1, 100]], period: 1, delay: 0.5 }", "0:50-5:100-5:0-15:100-15:0-20:50"},
        {"{ show: [0.5, 1] }", "0:0 5:0-5:0-10:0-10:0 20:0"},
    };
    for (const auto& [source, outline] : cases) EXPECT_EQ(Outline(Bake(MotionOf(source), 20)), outline) << source;
}

TEST(AnimationBaking, AGroupMovesTintsAndDelaysWhatIsInside) {
    const Motion group = MotionOf("{ at: [10, 0], rotation: 90, scale: 2, color: '#ff8000', delay: 1 }");
    const Pose pose = MotionOf("{ x: [[0, 0], [1, 40, EaseInQuad]], color: 0.5 }", &group).At(15);
    // Frame 15 is 0.5 s past the group's delay, where EaseInQuad gives a quarter of 40, or 10.
    // Scaled by 2 and turned by 90 degrees that is (0, 20), and the group's own place makes it
    // (10, 20). The colours multiply: 0.5 times (1, 0.5, 0).
    EXPECT_THAT(pose.values, testing::Pointwise(testing::DoubleNear(0.01), {10., 20., 2., 2., 90., .5, .25, 0., 1.}));
}

TEST(AnimationBaking, BadKeysAreRefused) {
    for (const char* source : {"{ x: [[1, 0], [0, 1]] }", "{ x: [[0]] }", "{ at: [1, 2, 3] }", "{ color: '#12' }",
                               "{ x: [[0, 1, Wobbly]] }", "{ show: [1] }"}) {
        // Making the motion is enough to throw, so bad keys are found before baking.
        EXPECT_THROW(MotionOf(source), ContentError) << source;
    }
}

}  // namespace
}  // namespace zq::pack
