/*
 * Checks which sounds the mixer keeps playing and how loud it makes them. One fixture replaces the
 * device by an output that notes each voice's latest settings in a map, so that tests read the
 * mixer's decisions as numbers. The other renders the game's own sounds into a buffer and compares
 * recordings by their energy. In both, time passes by engine steps, so the length of a sound is
 * counted in steps.
 */
#include "engine/audio/Mixer.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>

#include "EngineTest.h"
#include "base/Files.h"
#include "engine/audio/SoundOutput.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/ClickSound.h"
#include "support/TemporaryFolder.h"

namespace zq {
namespace {

using Voices = std::map<Mixer::VoiceId, Mixer::Settings>;

// The map belongs to the fixture and must outlive this output. It holds a voice from its start to
// its stop: adjusting an unknown voice throws from at(), and stopping one twice fails the test.
class RecordingOutput : public SoundOutput {
public:
    explicit RecordingOutput(Voices& voices) : m_voices(voices) {}

    void Load(const SoundClip&, const Wave&) override {}
    void Start(Mixer::VoiceId voice, const SoundClip&, Mixer::Settings settings) override {
        m_voices[voice] = settings;
    }
    void Adjust(Mixer::VoiceId voice, Mixer::Settings settings) override { m_voices.at(voice) = settings; }
    void Stop(Mixer::VoiceId voice) override { EXPECT_EQ(m_voices.erase(voice), 1); }
    void SetPaused(bool) override {}

private:
    Voices& m_voices;
};

// Comes before EngineTest among the bases, which are built in order and destroyed in reverse. So
// the folder exists when the engine is given its path, and the map outlasts the engine.
struct Stage : test::TemporaryFolder {
    Voices heard;
};

class MixerTest : protected Stage, public test::EngineTest {
protected:
    MixerTest() : EngineTest(Path()) {
        // A 44-byte header and 8000 bytes of silence. The WAV sample rate starts at byte 24, low
        // byte first, so it reads 0x1F40, or 8000; with two bytes to a sample the clip lasts half
        // a second.
        std::string halfASecond = "RIFF" + std::string(40 + 8000, '\0');
        halfASecond.replace(24, 2, "\x40\x1F");
        for (const char* name : {"sounds/hit.wav", "sounds/music.wav"})
            WriteFile(Path() / name, halfASecond, Durability::Cached);
        Mixer::Current().UseOutput(std::make_unique<RecordingOutput>(heard));
    }
};

TEST_F(MixerTest, ASourcePlaysWhileEnabledAndFollowsItsPitch) {
    const auto source = Spawn("SoundSource: {clip: music, loop: true, playWhenEnabled: true}")->Get<SoundSource>();
    Step(100);
    source->SetPitch(2);
    EXPECT_EQ(heard.at(1).pitch, 2);

    source->SetEnabled(false);
    source->Play();
    EXPECT_TRUE(heard.empty());

    // At the pitch of 2 set above, half a second passes in a quarter, which is 15 steps at 60 a
    // second: between the 14 and the 17 tested here.
    source->SetLoop(false);
    source->SetEnabled(true);
    Step(14);
    EXPECT_TRUE(source->IsPlaying());
    Step(3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MixerTest, AStormOfHitsIsAboutAsLoudAsOneAndLeavesTheMusicAlone) {
    const Mixer::VoiceId music = Mixer::Current().Play({"music"}, {.loop = true});
    for (int frame = 0; frame < 120; ++frame) {
        // Five hits at volume 1 would have a power of 5 in the first frame already, and half a
        // second of them far more, so the upper bound holds only if the mixer holds the hits down.
        for (int hit = 0; hit < 5; ++hit) Mixer::Current().Play({"hit"}, {});
        float power = 0;
        for (const auto& [voice, settings] : heard) power += voice == music ? 0 : settings.volume * settings.volume;
        ASSERT_GT(power, 0.5F);
        ASSERT_LT(power, 2.5F);
        Step();
    }
    EXPECT_EQ(heard.at(music).volume, 1);
}

TEST_F(MixerTest, TheGameSoundsTheSameToItselfWithAndWithoutADevice) {
    // OpenAL Soft's null driver opens without sound hardware. It has to be chosen before
    // OpenDevice.
    setenv("ALSOFT_DRIVERS", "null", 1);
    for (const bool hasDevice : {true, false}) {
        std::unique_ptr<SoundOutput> output = hasDevice ? SoundOutput::OpenDevice() : nullptr;
        ASSERT_EQ(output != nullptr, hasDevice);
        Mixer::Current().UseOutput(std::move(output));
        Mixer::Current().Play({"hit"}, {});
        Step(29);
        EXPECT_THAT(Mixer::Current().Playing(), testing::ElementsAre(SoundClip{"hit"}));
        Step(3);
        EXPECT_THAT(Mixer::Current().Playing(), testing::IsEmpty());
    }
}

/// Renders the game's own sounds as the device would mix them.
class MixTest : public test::EngineTest {
protected:
    static constexpr int kRate = 48'000;
    static constexpr int kSeconds = 3;
    static constexpr int kHitsPerSecond = 100;

    /// Interleaved left and right. Each hit comes from an object that is gone as soon as it has asked for it.
    std::vector<float> Listen(bool withMusic, bool withHits) {
        std::unique_ptr<RenderedSoundOutput> owned = RenderedSoundOutput::Open(kRate);
        if (!owned) return {};
        // The mixer owns the output from the next line on, so this reference is good only until
        // UseOutput(nullptr) below.
        RenderedSoundOutput& output = *owned;
        Mixer::Current().UseOutput(std::move(owned));
        const Mixer::VoiceId music = withMusic ? Mixer::Current().Play({"music_play"}, {.loop = true}) : 0;

        std::vector<float> heard;
        for (int frame = 0; frame < kSeconds * Time::kStepsPerSecond; ++frame) {
            // The difference of two rounded-down totals spreads the hits evenly without losing
            // any. At 60 steps a second the first frames get 1, 2 and 2 hits, and 60 frames add up
            // to exactly 100.
            const int hits =
                (frame + 1) * kHitsPerSecond / Time::kStepsPerSecond - frame * kHitsPerSecond / Time::kStepsPerSecond;
            for (int hit = 0; hit < hits && withHits; ++hit) {
                const Ref<SceneObject> ball = Spawn("ClickSound: {clip: board/hit, trigger: code}");
                ball->Get<ClickSound>()->Play();
                ball->Destroy();
            }
            Step();
            const std::vector<float> step = output.Render(kRate / Time::kStepsPerSecond);
            heard.insert(heard.end(), step.begin(), step.end());
        }
        Mixer::Current().Stop(music);
        Mixer::Current().UseOutput(nullptr);
        // Gives the hits that are still sounding a second to run out before the next recording.
        Step(Time::kStepsPerSecond);
        return heard;
    }

    static float Peak(const std::vector<float>& samples) {
        float peak = 0;
        for (const float sample : samples) peak = std::max(peak, std::abs(sample));
        return peak;
    }
    // Of a recording with itself, this is its energy. Divided by the music's energy, the product
    // of a mix with the music tells the share at which the music is still in it, as unrelated hits
    // nearly cancel out. The other recording must be at least as long as the one.
    static double Dot(const std::vector<float>& one, const std::vector<float>& other) {
        return std::inner_product(one.begin(), one.end(), other.begin(), 0.0);
    }
};

TEST_F(MixTest, AHundredHitsASecondNeitherClipNorDrownTheMusic) {
    const std::vector<float> music = Listen(true, false);
    ASSERT_FALSE(music.empty()) << "the sound library cannot mix without a device";
    const std::vector<float> hits = Listen(false, true);
    const std::vector<float> both = Listen(true, true);
    ASSERT_EQ(both.size(), music.size());

    // Well short of full scale, so that breaks and items still sound on top without the limiter.
    EXPECT_LT(Peak(both), 0.5F);
    // The storm takes hardly anything from the music, and is not much louder than it. It is heard at all only
    // because a one-shot sound outlives its object.
    EXPECT_GT(Dot(both, music) / Dot(music, music), 0.9);
    EXPECT_GT(Dot(hits, hits), Dot(music, music) / 4);
    EXPECT_LT(Dot(hits, hits), Dot(music, music) * 4);
}

}  // namespace
}  // namespace zq
