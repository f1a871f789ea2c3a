// Synthesises sounds from the recipes that docs/content.md describes.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Numbers.h"
#include "base/Random.h"
#include "base/Text.h"
#include "pack/Packers.h"

namespace zq::pack {
namespace {

using Samples = std::vector<float>;

constexpr int kRate = 32'000;
constexpr double kTurn = 2 * std::numbers::pi;
// Bounds where a note may end and how long a loop may be; an echo can still ring on past it.
constexpr double kLongestSeconds = 180;
/// No sound starts or stops more abruptly than this.
constexpr double kEdgeSeconds = 0.004;

struct Partial {
    double ratio;
    double gain;
    /// How much faster than the note it dies away.
    double damping;
};

struct Instrument {
    std::string_view name;
    /// None makes noise, filtered around the note.
    std::vector<Partial> partials;
    /// Swells and fades instead of being struck.
    bool isBowed = false;
};

// The table is static because each Voice keeps a reference into it. The pad's first two partials
// lie just below and above the note and drift in and out of step: at 440 Hz they are 2.64 Hz
// apart.
const Instrument& FindInstrument(const Value& name) {
    static const Instrument kInstruments[] = {
        {"sine", {{1, 1, 1}}},
        {"bell", {{1, 1, 1}, {2, 0.35, 1.6}, {3, 0.12, 2.4}, {5.4, 0.05, 4}}},
        {"wood", {{1, 1, 1}, {4, 0.3, 4}, {9.2, 0.06, 8}}},
        {"pluck", {{1, 1, 1}, {2, 0.5, 1.5}, {3, 0.28, 2.2}, {4, 0.14, 3}, {5, 0.07, 4}}},
        {"bass", {{1, 1, 1}, {2, 0.4, 1.3}, {3, 0.1, 2}}},
        {"pad", {{0.997, 0.6, 1}, {1.003, 0.6, 1}, {2.004, 0.2, 1}, {2.995, 0.06, 1}}, true},
        {"noise", {}},
        {"wind", {}, true},
    };
    for (const Instrument& instrument : kInstruments) {
        if (instrument.name == name.Text()) return instrument;
    }
    throw ContentError(name, "no such instrument");
}

double NumberOr(const Value& map, std::string_view key, double fallback) {
    const Value* value = map.Find(key);
    return value ? value->Float() : fallback;
}

/// Of a note such as "C5", "F#4" or "Bb3".
double Frequency(const Value& note) {
    const std::string_view text = note.Text();
    // The letter's place in this string is its distance from C in semitones: D is 2, F is 5, A is
    // 9. A text under two characters is ruled out first, so text[1] can be read below.
    const std::size_t degree =
        text.size() < 2 ? std::string_view::npos : std::string_view("C D EF G A B").find(text[0]);
    const int shift = degree == std::string_view::npos ? 0 : text[1] == '#' ? 1 : text[1] == 'b' ? -1 : 0;
    const std::optional<int> octave =
        degree == std::string_view::npos ? std::nullopt : TryParseInt(text.substr(shift == 0 ? 1 : 2));
    if (!octave || *octave < 0 || *octave > 8) throw ContentError(note, "no such note");
    // Counts from A4, which is 440 Hz. C5 is 1 - 9/12 = 0.25 octaves up, about 523.25 Hz; Bb3 is
    // -1 + 1/12, about 233.08 Hz.
    return 440 * std::exp2((*octave - 4) + (static_cast<int>(degree) + shift - 9) / 12.0);
}

class Voice {
public:
    // Step and ring come in beats and are kept in seconds; slide stays in semitones. The recipe is
    // held by reference, so it must outlive the voice.
    Voice(const Value& recipe, double secondsPerBeat)
        : m_recipe(recipe),
          m_instrument(FindInstrument(recipe["instrument"])),
          m_beat(secondsPerBeat),
          m_step(NumberOr(recipe, "step", 1) * secondsPerBeat),
          m_ring(NumberOr(recipe, "ring", 0) * secondsPerBeat),
          m_gain(NumberOr(recipe, "gain", 1)),
          m_slide(NumberOr(recipe, "slide", 0)) {}

    // Time runs on from turn to turn, so repeats follow one another. At tempo 120 and step 0.5, a
    // step lasts 0.25 s: "C4+E4:2" strikes two notes together and moves on 0.5 s, while "." only
    // moves on.
    void Play(Samples& mix) {
        double time = NumberOr(m_recipe, "start", 0) * m_beat;
        const Value& notes = m_recipe["notes"];
        for (int turn = 0; turn < NumberOr(m_recipe, "repeat", 1); ++turn) {
            for (const std::string& word : Split(Replace(notes.Text(), "\n", " "), " ")) {
                if (word.empty() || word == "|") continue;
                const std::vector<std::string> halves = Split(word, ":");
                const double length = m_step * (halves.size() > 1 ? Value(halves[1], notes.Where()).Float() : 1);
                if (time < 0 || length <= 0 || m_ring < 0 || time + length + m_ring > kLongestSeconds) {
                    throw ContentError(Value(word, notes.Where()), "this note lies outside the sound");
                }
                for (const std::string& note : Split(halves[0], "+")) {
                    // The ring lengthens what is heard but not the wait for the next note, so
                    // notes can overlap.
                    if (note != ".") Strike(mix, time, length + m_ring, Frequency(Value(note, notes.Where())));
                }
                time += length;
            }
        }
    }

private:
    void Strike(Samples& mix, double start, double seconds, double frequency) {
        Samples note(RoundToInt(seconds * kRate));
        if (m_instrument.partials.empty()) AddNoise(note, frequency);
        for (const Partial& partial : m_instrument.partials) AddPartial(note, frequency, partial);

        const std::size_t first = RoundToInt(start * kRate);
        mix.resize(std::max(mix.size(), first + note.size()));
        // A bowed note rises over the first 40% of its length and falls over the last 40%; a
        // struck one takes 128 samples each way.
        const double edge = (m_instrument.isBowed ? seconds * 0.4 : kEdgeSeconds) * kRate;
        for (std::size_t index = 0; index < note.size(); ++index) {
            // Distance to the nearer end, scaled to 0 to 1. The curve below smooths it, so the
            // volume starts and stops without a corner: 0.25 becomes about 0.16, and 0.5 stays
            // 0.5.
            const double open = std::min(static_cast<double>(std::min(index, note.size() - 1 - index)) / edge, 1.0);
            mix[first + index] += static_cast<float>(note[index] * m_gain * open * open * (3 - 2 * open));
        }
    }

    /// What a gain is multiplied by from sample to sample: a struck note ends about 50 dB down.
    double Decay(const Samples& note, double damping) const {
        // Spread over the note's own length, so a longer note dies away more slowly. With damping
        // 1 it ends near exp(-6), or 0.0025. The + 1 keeps the divisor above zero for an empty
        // note.
        return m_instrument.isBowed ? 1 : std::exp(-6 * damping / static_cast<double>(note.size() + 1));
    }

    // Spreads the slide over the whole note: 12 semitones double the frequency by its end, -12
    // halve it.
    double Glide(const Samples& note) const { return std::exp2(m_slide / 12 / static_cast<double>(note.size() + 1)); }

    void AddPartial(Samples& note, double frequency, const Partial& partial) const {
        const double decay = Decay(note, partial.damping);
        const double glide = Glide(note);
        double advance = kTurn * frequency * partial.ratio / kRate;
        double phase = 0;
        double gain = partial.gain;
        for (float& sample : note) {
            // From half a turn per sample, which is 16,000 Hz here, a tone would fold back as a
            // false lower one. The test is made for each sample because a glide can cross the
            // limit midway.
            if (advance < std::numbers::pi) sample += static_cast<float>(gain * std::sin(phase));
            phase += advance;
            advance *= glide;
            gain *= decay;
        }
    }

    /// White noise through a state-variable band-pass filter.
    void AddNoise(Samples& note, double frequency) {
        const double decay = Decay(note, 1);
        const double glide = Glide(note);
        // A lower note lets a narrower band of noise through and so needs more gain: 500 Hz gets
        // 4, 2,000 Hz gets 2.
        double gain = std::sqrt(kRate / frequency) / 2;
        double low = 0;
        double band = 0;
        for (float& sample : note) {
            // The cap, reached near 5,093 Hz, keeps the filter stable for high notes.
            const double tuning = std::min(kTurn * frequency / kRate, 1.0);
            low += tuning * band;
            band += tuning * (m_noise.Range(-1.0F, 1.0F) - low - band);
            sample = static_cast<float>(gain * band);
            frequency *= glide;
            gain *= decay;
        }
    }

    const Value& m_recipe;
    const Instrument& m_instrument;
    double m_beat;
    double m_step;
    double m_ring;
    double m_gain;
    double m_slide;
    Random m_noise;
};

void AddEcho(Samples& mix, const Value& echo, double secondsPerBeat) {
    const std::size_t delay = std::clamp(RoundToInt(echo["delay"].Float() * secondsPerBeat * kRate), 1, 4 * kRate);
    // Below 1 so that the echo dies out, above 0 so that its logarithm is finite.
    const float feedback = std::clamp(echo["feedback"].Float(), 0.01F, 0.8F);
    // Makes room for the repeats until they fall to 0.002: feedback 0.5 needs 8.97, so 9 delays.
    mix.resize(mix.size() + delay * CeilToInt(std::log(0.002) / std::log(feedback)));
    // Each repeat is a little duller than the one before.
    float dulled = 0;
    // Must run forwards: the samples it reads back already hold earlier repeats, which is how one
    // echo feeds the next.
    for (std::size_t index = delay; index < mix.size(); ++index) {
        dulled += (mix[index - delay] - dulled) * 0.5F;
        mix[index] += dulled * feedback;
    }
}

/// What rings on past the end is heard at the beginning, so the loop has no seam.
void CloseLoop(Samples& mix, std::size_t length) {
    // A tail longer than the loop wraps more than once: with length 100, sample 250 lands on 50. A
    // mix shorter than the loop is filled up with silence below.
    for (std::size_t index = length; index < mix.size(); ++index) mix[index % length] += mix[index];
    mix.resize(length);
}

/// Brings the loudest twentieth of a second to one common loudness times `level`, but never into clipping.
void MatchLevel(Samples& mix, double level) {
    constexpr std::size_t kWindow = kRate / 20;
    constexpr double kLoudness = 0.2;
    constexpr double kHighestPeak = 0.8;
    double energy = 0;
    double loudest = 0;
    double peak = 0;
    for (std::size_t index = 0; index < mix.size(); ++index) {
        // A running sum of squares over the last 1,600 samples: the new one is added and the one
        // leaving the window is taken off.
        energy += mix[index] * mix[index] - (index < kWindow ? 0 : mix[index - kWindow] * mix[index - kWindow]);
        loudest = std::max(loudest, energy);
        peak = std::max<double>(peak, std::abs(mix[index]));
    }
    if (loudest <= 0) throw std::runtime_error("this sound is silent");
    // At level 1, a loudness of 0.1 asks for a gain of 2, but a peak of 0.5 allows only 1.6, so
    // 1.6 is used.
    const double gain = std::min(kLoudness * level / std::sqrt(loudest / kWindow), kHighestPeak / peak);
    for (float& sample : mix) sample *= static_cast<float>(gain);
}

std::string ToWav(const Samples& mix) {
    std::string bytes;
    const auto put = [&bytes](std::size_t number, int width) {
        for (int byte = 0; byte < width; ++byte) bytes += static_cast<char>(number >> 8 * byte);
    };
    bytes += "RIFF";
    put(36 + 2 * mix.size(), 4);
    bytes += "WAVEfmt ";
    // The chunk's size, PCM, one channel, samples and bytes a second, bytes and bits a sample.
    for (const auto& [number, width] : {std::pair(16, 4), {1, 2}, {1, 2}, {kRate, 4}, {2 * kRate, 4}, {2, 2}, {16, 2}})
        put(number, width);
    bytes += "data";
    put(2 * mix.size(), 4);
    // A negative sample wraps, and its low two bytes are its two's complement: -1 gives FF FF.
    for (const float sample : mix) put(RoundToInt(sample * 32'767), 2);
    return bytes;
}

// The order counts: the echo must be there before the loop folds its tail back, and the level is
// matched last because both change the loudness.
std::string Synthesise(const Value& recipe) {
    const double secondsPerBeat = 60 / std::max(NumberOr(recipe, "tempo", 60), 1.0);
    Samples mix;
    for (const Value& voice : recipe["voices"].Items()) Voice(voice, secondsPerBeat).Play(mix);
    if (const Value* echo = recipe.Find("echo")) AddEcho(mix, *echo, secondsPerBeat);
    if (const Value* loop = recipe.Find("loop")) {
        // At least one sample, since CloseLoop takes a remainder by the length.
        CloseLoop(mix, std::max(RoundToInt(std::min(loop->Float() * secondsPerBeat, kLongestSeconds) * kRate), 1));
    }
    MatchLevel(mix, NumberOr(recipe, "level", 1));
    return ToWav(mix);
}

}  // namespace

void PlanSounds(Plan& plan) {
    for (const std::string& file : plan.sources.List("sounds", ".yaml")) {
        plan.jobs.push_back({file, {file}, [&sources = plan.sources, file] {
                                 return Files{{NameWithin(file, "") + ".wav", Synthesise(sources.ReadYaml(file))}};
                             }});
    }
}

}  // namespace zq::pack
