#include "engine/audio/Mixer.h"

#include <cstdlib>
#include <map>

#include "EngineTest.h"
#include "base/Files.h"
#include "engine/audio/SoundOutput.h"
#include "engine/audio/SoundSource.h"
#include "support/TemporaryFolder.h"

namespace zq {
namespace {

using Voices = std::map<Mixer::VoiceId, Mixer::Settings>;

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

struct Stage : test::TemporaryFolder {
    Voices heard;
};

class MixerTest : protected Stage, public test::EngineTest {
protected:
    MixerTest() : EngineTest(Path()) {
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

}  // namespace
}  // namespace zq
