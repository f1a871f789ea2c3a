/*
 * Writes an animation file as a run of 32-bit words and length-prefixed texts. Encode sets the
 * order: modules, animations, image name, settings, animation names, image size. Nothing marks
 * where a part begins, so each count must match what follows it, and the unused words must be
 * written too.
 */
#include "pack/animations/AnimationFile.h"

#include <algorithm>
#include <cstdint>

#include "base/Numbers.h"

namespace zq::pack {
namespace {

constexpr int kFirstModuleId = 10001;
/// In the places that the reader skips.
constexpr int kUnused = 0;

class Writer {
public:
    void Words(std::integral auto... words) { (Word(static_cast<std::uint32_t>(words)), ...); }

    void Text(std::string_view text) {
        // Seven bits of the length per byte, lowest first, with the top bit set while more follow:
        // 300 gives AC 02.
        std::size_t length = text.size();
        for (; length >= 0x80; length >>= 7) bytes += static_cast<char>(length | 0x80);
        bytes += static_cast<char>(length);
        bytes += text;
    }

    std::string bytes;

private:
    void Word(std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(word >> shift);
    }
};

void WriteKeyframe(Writer& out, const Keyframe& keyframe) {
    using enum Pose::Channel;
    // Fixed point with 1024 for 1, so 1.5 is stored as 1536.
    const auto fixed = [&](Pose::Channel channel) { return RoundToInt(keyframe.pose.values[channel] * 1024); };
    const auto level = [&](Pose::Channel channel) {
        return static_cast<std::uint32_t>(std::clamp(RoundToInt(keyframe.pose.values[channel] * 255), 0, 255));
    };
    // Red, green and blue are inverted and alpha is not: opaque white is 0x000000FF, opaque red
    // 0x00FFFFFF. The clamp above keeps a channel from spilling into its neighbour.
    const std::uint32_t color = ~(level(Red) << 16 | level(Green) << 8 | level(Blue)) << 8 | level(Alpha);
    out.Words(kUnused, keyframe.frame, fixed(X), fixed(Y), fixed(ScaleX), fixed(ScaleY), fixed(Rotation), kUnused,
              color, kUnused, keyframe.isJoined);
}

void WriteAnimation(Writer& out, const AnimationFile::Animation& animation) {
    out.Words(kUnused, animation.id, animation.fps, animation.layers.size());
    for (const AnimationFile::Layer& layer : animation.layers) {
        // Must match the ids that Encode gives out in list order: module 0 is 10001.
        out.Words(kFirstModuleId + layer.module, layer.keyframes.size());
        for (const Keyframe& keyframe : layer.keyframes) WriteKeyframe(out, keyframe);
    }
}

}  // namespace

std::string AnimationFile::Encode() const {
    constexpr int kEmptyTable = 0;
    Writer out;
    out.Words(kUnused, kUnused, kUnused, modules.size());
    for (int id = kFirstModuleId; const auto& [x, y, width, height, pivotX, pivotY] : modules) {
        out.Words(kUnused, id++, x, y, width, height, pivotX, pivotY, kUnused, kUnused);
    }

    out.Words(kUnused, kEmptyTable, kUnused, kEmptyTable, kUnused, animations.size());
    for (const Animation& animation : animations) WriteAnimation(out, animation);

    out.Words(kUnused, kUnused);
    out.Text(imageName);

    out.Words(kUnused, settings.size());
    for (const auto& [key, value] : settings) {
        out.Text(key);
        out.Text(value.Text());
    }

    out.Words(kUnused, kEmptyTable, kEmptyTable, animations.size());
    // Names stand apart from the frames and are tied to them by id.
    for (const Animation& animation : animations) {
        out.Words(animation.id);
        out.Text(animation.name);
    }

    out.Words(kUnused, imageWidth, imageHeight);
    return out.bytes;
}

}  // namespace zq::pack
