/*
 * Plays named clips, each a set of tracks that drive one property of one object through timed
 * keys. Reading the content checks the keys, and playback relies on that: a track has at least one
 * key, and their times strictly rise. Play picks a clip and shows its start, then OnFrame advances
 * the time and shows each track until the longest one ends. One clip plays at a time, and starting
 * another replaces it without running onFinished.
 */
#include "engine/ui/tweens/ClipPlayer.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/tweens/Tween.h"

namespace zq {

ZQ_BEHAVIOUR(ClipPlayer);

void ClipPlayer::Describe(Schema<ClipPlayer>& schema) {
    schema.Field("clips", &ClipPlayer::ReadClips);
    schema.Field("autoplay", &ClipPlayer::m_autoplay);
    schema.Field("finished", &ClipPlayer::onFinished);
    schema.Handler(ZQ_MEMBER(Play));
}

void ClipPlayer::ReadClips(const FieldSource& source) {
    for (const auto& [name, tracks] : source.Content().Entries()) {
        Clip& clip = m_clips.emplace_back(Clip{name});
        for (const Value& track : tracks.Items()) {
            clip.tracks.push_back(ReadTrack(source.Within(track)));
            // ReadTrack throws for a track without keys, so back() is valid, and the last key is
            // also the latest.
            clip.length = std::max(clip.length, clip.tracks.back().keys.back().time);
        }
    }
}

ClipPlayer::Track ClipPlayer::ReadTrack(const FieldSource& source) {
    // The index of the name is cast to Property, so the order here must match that enum.
    constexpr std::string_view kProperties[] = {"x", "y", "scale", "rotation", "alpha"};
    const Value& description = source.Content();
    Track track{source.Within(description["target"]).Object(),
                static_cast<Property>(source.Within(description["property"]).Choice(kProperties))};
    for (const Value& key : description["keys"].Items()) {
        const Value::List& parts = key.Items();
        // Equal times are refused too, as ValueAt divides by the distance between neighbouring
        // keys.
        if (parts.size() < 2 || (!track.keys.empty() && parts[0].Float() <= track.keys.back().time)) {
            throw ContentError(key, "expected [time, value] or [time, value, ease], later than the key before");
        }
        track.keys.push_back({parts[0].Float(), parts[1].Float()});
        if (parts.size() > 2) ReadField(source.Within(parts[2]), track.keys.back().ease);
    }
    if (track.keys.empty()) throw ContentError(description, "a track needs keys");
    return track;
}

// An empty name picks the first clip. Throws if nothing matches, or if there are no clips at all.
std::size_t ClipPlayer::IndexOf(std::string_view clip) const {
    for (std::size_t index = 0; index < m_clips.size(); ++index) {
        if (clip.empty() || m_clips[index].name == clip) return index;
    }
    throw std::out_of_range("no clip is named " + std::string(clip));
}

void ClipPlayer::Play(std::string_view clip) {
    // An unknown name throws before anything is changed, so a clip that is playing goes on.
    m_playing = IndexOf(clip);
    m_time = 0;
    // Shows the first values at once instead of leaving the old pose until the next OnFrame.
    for (const Track& track : m_clips[*m_playing].tracks) track.Show(m_time);
}

void ClipPlayer::OnEnable() {
    // Starts the clip from its beginning each time the behaviour is enabled.
    if (!m_autoplay.empty()) Play(m_autoplay);
}

void ClipPlayer::OnFrame() {
    if (!m_playing) return;
    const Clip& clip = m_clips[*m_playing];
    m_time += Time::UnscaledDelta();
    // Shown before the end is checked, so that a step past the end still leaves the tracks at
    // their last values.
    for (const Track& track : clip.tracks) track.Show(m_time);
    if (m_time < clip.length) return;
    // Cleared before the handlers run, so that one of them may call Play and have its clip kept.
    m_playing.reset();
    onFinished.Run();
}

float ClipPlayer::Track::ValueAt(float time) const {
    // Finds the first key later than the time. With keys of value 0 at time 0 and value 10 at time
    // 1, time 0.25 lies a quarter of the way between them, and the later key's ease shapes it.
    const auto next = std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
    // Before the first key its value holds; this also keeps next[-1] below within the list.
    if (next == keys.begin()) return next->value;
    const Key& last = next[-1];
    if (next == keys.end()) return last.value;
    return Easing::Evaluate(next->ease, last.value, next->value, (time - last.time) / (next->time - last.time));
}

void ClipPlayer::Track::Show(float time) const {
    // A track without a target is passed over while the others go on.
    if (!target) return;
    const float value = ValueAt(time);
    switch (property) {
        case Property::X: return target->SetLocalPosition(value, target->LocalPosition().y);
        case Property::Y: return target->SetLocalPosition(target->LocalPosition().x, value);
        case Property::Scale: return target->SetLocalScale({value, value, 1});
        case Property::Rotation: return target->SetLocalRotation(value);
        case Property::Alpha: return SetAlphaOf(*target, value);
    }
}

}  // namespace zq
