#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "base/Easing.h"
#include "base/Value.h"

namespace zq::pack {

/// Where and how a picture is shown at one moment.
struct Pose {
    enum Channel { X, Y, ScaleX, ScaleY, Rotation, Red, Green, Blue, Alpha, kChannels };

    /// This pose as seen from outside a group that has that one.
    Pose Within(const Pose& group) const;

    std::array<double, kChannels> values{0, 0, 1, 1, 0, 1, 1, 1, 1};
};

/// How one layer or group of an animation's source moves. Its times are rounded to whole frames, so that every jump
/// falls on one.
class Motion {
public:
    static bool IsKey(std::string_view key);

    /// `layer` has its names filled in. `group` is null at the top, and outlives this.
    Motion(const Value& layer, int fps, const Motion* group);

    /// With all its groups applied.
    Pose At(double frame) const;

private:
    struct Key {
        double frame;
        double value;
        /// Of the way that leads here.
        Easing::Ease ease;
    };

    struct Track {
        double At(double frame) const;

        Pose::Channel channel;
        std::vector<Key> keys;
    };

    void ReadProperty(const Value& value, std::span<const Pose::Channel> channels);
    double Frames(const Value& seconds) const;
    /// The delay and the period of a group hold for all inside it.
    double OwnFrame(double frame) const;

    const Motion* m_group;
    int m_fps;
    double m_delay = 0;
    double m_period = 0;
    std::optional<std::pair<double, double>> m_shown;
    std::vector<Track> m_tracks;
};

}  // namespace zq::pack
