/*
 * Thins a motion out to the keyframes that matter. `Sample` takes the pose at each frame, twice
 * where the motion jumps, and `Bake` walks those samples and keeps one only where a straight line
 * would stray beyond `kTolerance`. `IsUnseen` then marks the stretches in which nothing needs
 * drawing.
 */
#include "pack/animations/Baking.h"

#include <cmath>

namespace zq::pack {
namespace {

/// What the eye cannot tell, for each channel.
constexpr std::array<double, Pose::kChannels> kTolerance{0.1, 0.1, 0.002, 0.002, 0.1, 0.004, 0.004, 0.004, 0.004};
/// In frames; short enough that only a jump makes a difference.
constexpr double kInstant = 1e-6;

bool LiesOnLine(const Pose& pose, const Pose& from, const Pose& to, double share) {
    for (std::size_t channel = 0; channel < Pose::kChannels; ++channel) {
        const double onLine = std::lerp(from.values[channel], to.values[channel], share);
        if (std::abs(pose.values[channel] - onLine) > kTolerance[channel]) return false;
    }
    return true;
}

std::vector<Keyframe> Sample(const Motion& motion, int lastFrame) {
    std::vector<Keyframe> samples{{0, motion.At(0)}};
    for (int frame = 1; frame <= lastFrame; ++frame) {
        const Pose arriving = motion.At(frame - kInstant);
        const Pose leaving = motion.At(frame);
        samples.push_back({frame, arriving});
        // With both ends alike this is a plain comparison of two poses. The last frame has nothing
        // after it, so a jump there is dropped.
        if (frame < lastFrame && !LiesOnLine(leaving, arriving, arriving, 0)) samples.push_back({frame, leaving});
    }
    return samples;
}

bool IsStraight(std::span<const Keyframe> run) {
    const Keyframe& first = run.front();
    const Keyframe& last = run.back();
    for (const Keyframe& sample : run.subspan(1, run.size() - 2)) {
        // Never divides by zero: a run has at least three samples, and a frame has at most two.
        const double share = static_cast<double>(sample.frame - first.frame) / (last.frame - first.frame);
        if (!LiesOnLine(sample.pose, first.pose, last.pose, share)) return false;
    }
    return true;
}

bool IsUnseen(const Keyframe& from, const Keyframe& to) {
    const auto staysNil = [&](Pose::Channel channel) {
        return std::abs(from.pose.values[channel]) + std::abs(to.pose.values[channel]) < kTolerance[channel] / 10;
    };
    return staysNil(Pose::Alpha) || staysNil(Pose::ScaleX) || staysNil(Pose::ScaleY);
}

}  // namespace

std::vector<Keyframe> Bake(const Motion& motion, int lastFrame) {
    const std::vector<Keyframe> samples = Sample(motion, lastFrame);
    std::vector<Keyframe> kept{samples.front()};
    for (std::size_t first = 0, last = 1; last < samples.size(); ++last) {
        // Looks one sample ahead: `last` is dropped only if the line from `first` to the sample
        // after it passes close to each one between.
        if (last + 1 < samples.size() && IsStraight(std::span(samples).subspan(first, last - first + 2))) continue;
        kept.back().isJoined = !IsUnseen(kept.back(), samples[last]);
        kept.push_back(samples[last]);
        first = last;
    }
    return kept;
}

}  // namespace zq::pack
