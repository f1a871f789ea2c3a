/*
 * Keeps a list of sounding voices and passes each change on to an output when there is one. Play
 * adds a voice, Step moves each voice forward by time and drops those that have run their length,
 * so a sound ends by the mixer's own count and never by asking the output. The output hears of a
 * clip through State::Length, which therefore has to run before Start.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "base/Log.h"
#include "engine/audio/SoundOutput.h"
#include "engine/audio/Wave.h"
#include "engine/scene/Time.h"

namespace zq {
namespace {

/// Repeats that follow each other more closely than this are heard as one louder sound, not as two.
constexpr std::int64_t kFramesBetweenRepeats = 3;
constexpr int kMostVoicesOfAClip = 6;
constexpr float kLowestPitch = 0.05F;
constexpr float kHighestPitch = 8;

// The settings stay as they were asked for, and Heard limits them on the way out. The lowest pitch
// is above zero, so a voice asked to play at pitch 0 still ends: a clip of one second takes
// twenty.
struct Voice {
    Mixer::Settings Heard() const {
        return {std::clamp(settings.volume, 0.0F, 1.0F) * softening,
                std::clamp(settings.pitch, kLowestPitch, kHighestPitch), settings.loop};
    }

    Mixer::VoiceId id;
    SoundClip clip;
    Mixer::Settings settings;
    float softening;
    double length;
    std::int64_t startFrame;
    double position = 0;
};

}  // namespace

struct Mixer::State {
    /// 0 for a clip that cannot be loaded.
    double Length(const SoundClip& clip) {
        // A new entry starts at 0, so a clip that fails to load is remembered too and is reported
        // once, not at each Play.
        const auto [entry, isNew] = lengths.try_emplace(clip.name);
        if (!isNew) return entry->second;
        if (const std::optional<Wave> wave = Wave::Load(clip)) {
            entry->second = wave->Seconds();
            if (output) output->Load(clip, *wave);
        } else {
            Log::Error("The sound \"{}\" cannot be loaded", clip.name);
        }
        return entry->second;
    }

    void StopWhere(const std::function<bool(const Voice&)>& shouldStop) {
        std::erase_if(voices, [&](const Voice& voice) {
            if (!shouldStop(voice)) return false;
            if (output) output->Stop(voice.id);
            return true;
        });
    }

    // The pointer leads into the vector and holds only until a voice is added or removed.
    Voice* Find(VoiceId id) {
        const auto voice = std::find_if(voices.begin(), voices.end(), [id](const Voice& own) { return own.id == id; });
        return voice == voices.end() ? nullptr : &*voice;
    }

    std::unique_ptr<SoundOutput> output;
    std::map<std::string, double> lengths;
    std::vector<Voice> voices;
    VoiceId lastId = 0;
};

Mixer::Mixer() : m_state(std::make_unique<State>()) {}
Mixer::~Mixer() = default;

bool Mixer::OpenDevice() {
    UseOutput(SoundOutput::OpenDevice());
    return m_state->output != nullptr;
}

void Mixer::UseOutput(std::unique_ptr<SoundOutput> output) {
    State& state = *m_state;
    state.output = std::move(output);
    // A new output knows no clips. Forgetting the lengths makes Length load each clip again, which
    // is why its result is ignored below.
    state.lengths.clear();
    if (!state.output) return;
    for (const Voice& voice : state.voices) {
        state.Length(voice.clip);
        state.output->Start(voice.id, voice.clip, voice.Heard());
    }
}

void Mixer::SetPaused(bool paused) {
    if (m_state->output) m_state->output->SetPaused(paused);
}

Mixer::VoiceId Mixer::Play(const SoundClip& clip, Settings settings) {
    State& state = *m_state;
    const double length = clip ? state.Length(clip) : 0;
    if (length == 0) return 0;

    int siblings = 0;
    VoiceId oldestSibling = 0;
    for (const Voice& voice : state.voices) {
        // Loops are neither counted nor thinned out.
        if (voice.clip != clip || voice.settings.loop || settings.loop) continue;
        // After a start at frame 10, the same clip is refused at frames 11 and 12 and accepted at
        // 13.
        if (Time::Frame() - voice.startFrame < kFramesBetweenRepeats) return 0;
        // Voices are appended in order of age, so the first match is the oldest.
        if (siblings++ == 0) oldestSibling = voice.id;
    }
    if (siblings >= kMostVoicesOfAClip) Stop(oldestSibling);

    // Sounds that are out of phase add up in power, so this keeps a crowd about as loud as one of its members.
    const float softening = 1 / std::sqrt(static_cast<float>(siblings + 1));
    // The fourth voice has three siblings and gets 1 / sqrt(4) = 0.5, which it keeps for life.
    state.voices.push_back({++state.lastId, clip, settings, softening, length, Time::Frame()});
    if (state.output) state.output->Start(state.lastId, clip, state.voices.back().Heard());
    return state.lastId;
}

void Mixer::Adjust(VoiceId id, Settings settings) {
    Voice* voice = m_state->Find(id);
    if (!voice) return;
    voice->settings = settings;
    if (m_state->output) m_state->output->Adjust(id, voice->Heard());
}

void Mixer::Stop(VoiceId id) {
    m_state->StopWhere([id](const Voice& voice) { return voice.id == id; });
}

bool Mixer::IsPlaying(VoiceId id) const {
    return m_state->Find(id) != nullptr;
}

std::vector<SoundClip> Mixer::Playing() const {
    std::vector<SoundClip> clips;
    for (const Voice& voice : m_state->voices) clips.push_back(voice.clip);
    return clips;
}

void Mixer::Step() {
    // This comes before the advance, so a voice that reaches its end now is still listed until the
    // next step.
    m_state->StopWhere([](const Voice& voice) { return voice.position >= voice.length; });
    for (Voice& voice : m_state->voices) {
        voice.position += Time::kStep * voice.Heard().pitch;
        // Wrapping keeps the position below the length, so the test above never ends a loop. Play
        // admits no length of 0 to divide by.
        if (voice.settings.loop) voice.position = std::fmod(voice.position, voice.length);
    }
}

}  // namespace zq
