/*
 * Plays voices through OpenAL, on the default device or into memory. Both ways of opening hand a
 * device to OpenContext, which makes a context current and builds the output around the two. From
 * then on each clip has one buffer, found by its name, and each voice one source, found by its id;
 * so Load must come before Start, and Start before Adjust and Stop.
 */
#include "engine/audio/SoundOutput.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <vector>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include "base/Log.h"
#include "engine/audio/Wave.h"

namespace zq {
namespace {

using Device = std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)>;
using Context = std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)>;

// The base class is a parameter so that the rendered output can share this code and still be a
// RenderedSoundOutput.
template <typename Output>
class OpenAlOutput : public Output {
public:
    OpenAlOutput(Device device, Context context) : m_device(std::move(device)), m_context(std::move(context)) {}

    ~OpenAlOutput() override {
        // Sources go first, because OpenAL does not delete a buffer that a source still uses. The
        // context must then stop being current before it can be destroyed.
        for (const auto& [voice, source] : m_sources) alDeleteSources(1, &source);
        for (const auto& [name, buffer] : m_buffers) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
    }

    void Load(const SoundClip& clip, const Wave& wave) override {
        // The new id is written straight into the map, so a second load under the same name would
        // lose the first buffer.
        ALuint& buffer = m_buffers[clip.name];
        alGenBuffers(1, &buffer);
        // The size counts bytes, two for each sample. OpenAL copies them, so the wave need not
        // outlive the call.
        alBufferData(buffer, AL_FORMAT_MONO16, wave.samples.data(), static_cast<ALsizei>(wave.samples.size()),
                     wave.rate);
    }

    void Start(Mixer::VoiceId voice, const SoundClip& clip, Mixer::Settings settings) override {
        ALuint& source = m_sources[voice];
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(m_buffers[clip.name]));
        // Set before playing, so that the sound does not begin at the default volume and pitch.
        Adjust(voice, settings);
        alSourcePlay(source);
    }

    void Adjust(Mixer::VoiceId voice, Mixer::Settings settings) override {
        // Throws for a voice that was not started or is already stopped.
        const ALuint source = m_sources.at(voice);
        alSourcef(source, AL_GAIN, settings.volume);
        alSourcef(source, AL_PITCH, settings.pitch);
        alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    }

    void Stop(Mixer::VoiceId voice) override {
        // A source that is stopped first fades out within a millisecond instead of clicking.
        alSourceStop(m_sources.at(voice));
        alDeleteSources(1, &m_sources.at(voice));
        m_sources.erase(voice);
    }

    void SetPaused(bool paused) override { (paused ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(m_device.get()); }

protected:
    ALCdevice* DeviceHandle() const { return m_device.get(); }

private:
    // Members are destroyed in reverse order, so the context goes before the device it was created
    // on.
    Device m_device;
    Context m_context;
    std::map<std::string, ALuint> m_buffers;
    std::map<Mixer::VoiceId, ALuint> m_sources;
};

class LoopbackOutput final : public OpenAlOutput<RenderedSoundOutput> {
public:
    using OpenAlOutput::OpenAlOutput;

    std::vector<float> Render(int frames) override {
        // Two samples make a frame, so 480 frames give 960 floats; a negative count gives none.
        std::vector<float> samples(2 * static_cast<std::size_t>(std::max(frames, 0)));
        if (frames > 0) alcRenderSamplesSOFT(DeviceHandle(), samples.data(), frames);
        return samples;
    }
};

/// Null without a device, or when the device refuses the format.
template <typename Output>
std::unique_ptr<Output> OpenContext(Device device, std::initializer_list<ALCint> format) {
    if (!device) return nullptr;
    // The limiter catches what peaks are left when many different sounds coincide.
    std::vector<ALCint> attributes(format);
    // The list holds pairs of a key and a value, and the single 0 ends it.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0});
    Context context(alcCreateContext(device.get(), attributes.data()), alcDestroyContext);
    // On failure the local context is destroyed before the device, which is a parameter.
    if (!context || !alcMakeContextCurrent(context.get())) return nullptr;
    return std::make_unique<Output>(std::move(device), std::move(context));
}

// ALSA reports a missing card in many lines of its own; the mixer says in one that it plays in silence.
// NOLINTNEXTLINE(cert-dcl50-cpp): the signature is ALSA's.
void LogAlsaComplaint(const char* file, int line, const char* function, int error, const char* format, ...) {
    // A longer message is cut to 511 characters and the closing zero.
    std::array<char, 512> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    Log::Info("ALSA {}:{} ({}) {}: {}", file, line, function, text.data(), snd_strerror(error));
}

void QuietenSoundLibraries() {
    snd_lib_error_set_handler(LogAlsaComplaint);
    // Read when the library first opens a device; a level set by the user stands.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
}

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::OpenDevice() {
    QuietenSoundLibraries();
    return OpenContext<OpenAlOutput<SoundOutput>>(Device(alcOpenDevice(nullptr), alcCloseDevice), {});
}

std::unique_ptr<RenderedSoundOutput> RenderedSoundOutput::Open(int rate) {
    // Render relies on this format: two channels of floats.
    return OpenContext<LoopbackOutput>(
        Device(alcLoopbackOpenDeviceSOFT(nullptr), alcCloseDevice),
        {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, rate});
}

}  // namespace zq
