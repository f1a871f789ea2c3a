/*
 * Reads how a layer moves and tells its pose at any frame, fractions included. The constructor
 * turns times into frames and each property into one track for each channel. `At` then finds the
 * layer's own time with `OwnFrame`, asks the tracks, and lets `Pose::Within` apply the group's
 * pose, which is found the same way up to the top.
 */
#include "pack/animations/Motion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "base/OrderedMap.h"

namespace zq::pack {
namespace {

using enum Pose::Channel;

const OrderedMap<std::string_view, std::vector<Pose::Channel>> kProperties = {
    {"at", {X, Y}},
    {"x", {X}},
    {"y", {Y}},
    {"scale", {ScaleX, ScaleY}},
    {"rotation", {Rotation}},
    {"color", {Red, Green, Blue}},
    {"alpha", {Alpha}},
};

/// One number of a value that is a list of them, a "#RRGGBB" colour, or a single number for all.
double Component(const Value& value, std::size_t index, std::size_t count) {
    if (value.IsList()) {
        if (value.Items().size() != count) throw ContentError(value, "expected " + std::to_string(count) + " numbers");
        return value.Items()[index].Float();
    }
    const std::string& text = value.Text();
    if (!text.starts_with('#')) return value.Float();

    unsigned rgb = 0;
    const char* end = text.data() + text.size();
    if (count != 3 || text.size() != 7 || std::from_chars(text.data() + 1, end, rgb, 16).ptr != end) {
        throw ContentError(value, "expected a number, or #RRGGBB for a colour");
    }
    // Index 0 is red, the highest byte. For "#336699", index 1 shifts by 8 and leaves 0x66, which
    // is 102 / 255 = 0.4.
    return (rgb >> (16 - 8 * index) & 0xFF) / 255.0;
}

}  // namespace

// Scales first, then turns, then shifts. In a group at (10, 0) with scale 2 and rotation 90, a
// picture at (5, 0) lands at (10, 10).
Pose Pose::Within(const Pose& group) const {
    const double angle = group.values[Rotation] * std::numbers::pi / 180;
    const double x = values[X] * group.values[ScaleX];
    const double y = values[Y] * group.values[ScaleY];
    const bool isMirrored = group.values[ScaleX] * group.values[ScaleY] < 0;

    Pose pose;
    pose.values[X] = group.values[X] + x * std::cos(angle) - y * std::sin(angle);
    pose.values[Y] = group.values[Y] + x * std::sin(angle) + y * std::cos(angle);
    // Mirroring on one axis reverses the sense of a turn, so 30 degrees inside become -30.
    // Mirrored on both axes, it keeps its sense.
    pose.values[Rotation] = group.values[Rotation] + (isMirrored ? -values[Rotation] : values[Rotation]);
    for (const Channel factor : {ScaleX, ScaleY, Red, Green, Blue, Alpha}) {
        pose.values[factor] = values[factor] * group.values[factor];
    }
    return pose;
}

bool Motion::IsKey(std::string_view key) {
    return kProperties.Contains(key) || key == "delay" || key == "period" || key == "show";
}

Motion::Motion(const Value& layer, int fps, const Motion* group) : m_group(group), m_fps(fps) {
    if (const Value* delay = layer.Find("delay")) m_delay = Frames(*delay);
    if (const Value* period = layer.Find("period")) m_period = Frames(*period);
    if (const Value* show = layer.Find("show")) {
        if (show->Items().size() != 2) throw ContentError(*show, "expected [from, until]");
        m_shown = {Frames(show->Items()[0]), Frames(show->Items()[1])};
    }
    for (const auto& [name, channels] : kProperties) {
        if (const Value* value = layer.Find(name)) ReadProperty(*value, channels);
    }
}

void Motion::ReadProperty(const Value& value, std::span<const Pose::Channel> channels) {
    // Only a list that begins with a list holds keys. A plain value such as `[1, 2]` becomes a
    // single key at time 0 and so holds throughout.
    const bool isKeyed = value.IsList() && !value.Items().empty() && value.Items().front().IsList();
    const Value::List keys = isKeyed ? value.Items() : Value::List{Value(Value::List{Value("0"), value})};
    for (std::size_t index = 0; index < channels.size(); ++index) {
        Track& track = m_tracks.emplace_back(Track{channels[index]});
        for (const Value& key : keys) {
            const Value::List& parts = key.Items();
            if (parts.size() < 2 || parts.size() > 3) throw ContentError(key, "expected [time, value, ease]");
            const double frame = Frames(parts[0]);
            // Two keys may share a frame; that is how a source writes a jump.
            if (!track.keys.empty() && frame < track.keys.back().frame) {
                throw ContentError(parts[0], "this key is earlier than the one before");
            }
            track.keys.push_back({frame, Component(parts[1], index, channels.size()),
                                  parts.size() == 3 ? Easing::Named(parts[2]) : Easing::Ease::Linear});
        }
    }
}

double Motion::Frames(const Value& seconds) const {
    return std::round(static_cast<double>(seconds.Float()) * m_fps);
}

double Motion::OwnFrame(double frame) const {
    // The group's clock runs first, then this delay and period. Rounding down also wraps times
    // before the delay: with delay 10 and period 60, frame 5 is -5 and becomes 55.
    const double delayed = (m_group ? m_group->OwnFrame(frame) : frame) - m_delay;
    return m_period > 0 ? delayed - std::floor(delayed / m_period) * m_period : delayed;
}

Pose Motion::At(double frame) const {
    const double own = OwnFrame(frame);
    Pose pose;
    for (const Track& track : m_tracks) pose.values[track.channel] = track.At(own);
    // The range includes its start but not its end, and is measured on the layer's own clock, so
    // it repeats with the period.
    if (m_shown && (own < m_shown->first || own >= m_shown->second)) pose.values[Alpha] = 0;
    // The group gets the outer frame, not `own`, because it applies its own delay and period. Its
    // alpha multiplies, so a hidden group hides what is inside.
    return m_group ? pose.Within(m_group->At(frame)) : pose;
}

double Motion::Track::At(double frame) const {
    // Looks for a strictly later key, so at a jump the second of two keys on one frame counts. It
    // also keeps the divisor below above zero. `ReadProperty` gives each track at least one key,
    // so `next` can be read when it is the first.
    const auto next = std::find_if(keys.begin(), keys.end(), [frame](const Key& key) { return key.frame > frame; });
    if (next == keys.begin()) return next->value;
    const Key& last = next[-1];
    if (next == keys.end()) return last.value;
    const auto progress = static_cast<float>((frame - last.frame) / (next->frame - last.frame));
    return std::lerp(last.value, next->value, Easing::Evaluate(next->ease, 0, 1, progress));
}

}  // namespace zq::pack
