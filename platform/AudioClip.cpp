#include "platform/AudioClip.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <random>

namespace {
float EnvelopeLevel(const AudioClip::Envelope& envelope, float t, float length)
{
    float level = envelope.sustain;
    if (t < envelope.attack) {
        level = t / envelope.attack;
    } else if (t < envelope.attack + envelope.decay) {
        // A squared fall sounds like a struck thing dying away; a straight
        // line sounds like a fader.
        float remaining = 1 - (t - envelope.attack) / envelope.decay;
        level = envelope.sustain + (1 - envelope.sustain) * remaining * remaining;
    }
    float untilEnd = length - t;
    if (untilEnd < envelope.release)
        level *= untilEnd / envelope.release;
    return std::clamp(level, 0.0f, 1.0f);
}

// The built-in sounds. Each stays under 1.5 s and under full scale when its
// tones peak together.
// Laid out by hand, tones written several fields to a line.
// clang-format off
AudioClip Bounce()
{
    AudioClip clip({.wave = AudioClip::Wave::Sine, .startHz = 150, .endHz = 55, .seconds = 0.2f,
                    .amplitude = 0.8f, .envelope = {.attack = 0.002f, .decay = 0.18f, .sustain = 0, .release = 0.02f}});
    // The click of the contact on top of the thump.
    clip.Mix(AudioClip({.wave = AudioClip::Wave::Noise, .startHz = 800, .endHz = 800, .seconds = 0.03f,
                        .amplitude = 0.2f, .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0, .release = 0}}));
    return clip;
}

AudioClip Ding()
{
    // A bell's partials are not whole multiples of its note, and the high ones
    // die first.
    struct Partial {
        float ratio;
        float amplitude;
        float decay;
    };
    constexpr float note = 1320;
    constexpr Partial partials[] = {{1, 0.45f, 1.1f}, {2, 0.15f, 0.8f}, {2.76f, 0.2f, 0.5f}, {5.4f, 0.1f, 0.25f}};
    AudioClip clip;
    for (const Partial& partial : partials)
        clip.Mix(AudioClip({.wave = AudioClip::Wave::Sine, .startHz = note * partial.ratio, .endHz = note * partial.ratio,
                            .seconds = partial.decay + 0.01f, .amplitude = partial.amplitude,
                            .envelope = {.attack = 0.002f, .decay = partial.decay, .sustain = 0, .release = 0.005f}}));
    return clip;
}

AudioClip Cheer()
{
    // The crowd: a hiss and a rumble swelling and fading together.
    AudioClip::Envelope swell{.attack = 0.5f, .decay = 0.2f, .sustain = 0.8f, .release = 0.6f};
    AudioClip clip({.wave = AudioClip::Wave::Noise, .startHz = 2500, .endHz = 2500, .seconds = 1.4f,
                    .amplitude = 0.35f, .envelope = swell});
    clip.Mix(AudioClip({.wave = AudioClip::Wave::Noise, .startHz = 600, .endHz = 600, .seconds = 1.4f,
                        .amplitude = 0.25f, .envelope = swell}));
    // A few rising voices in it.
    AudioClip::Envelope voice{.attack = 0.08f, .decay = 0.1f, .sustain = 0.7f, .release = 0.2f};
    clip.Mix(AudioClip({.wave = AudioClip::Wave::Sine, .startHz = 500, .endHz = 800, .seconds = 0.5f,
                        .amplitude = 0.12f, .envelope = voice}),
             0.15f);
    clip.Mix(AudioClip({.wave = AudioClip::Wave::Square, .startHz = 660, .endHz = 990, .seconds = 0.4f,
                        .amplitude = 0.06f, .envelope = voice}),
             0.35f);
    clip.Mix(AudioClip({.wave = AudioClip::Wave::Sine, .startHz = 880, .endHz = 1320, .seconds = 0.5f,
                        .amplitude = 0.1f, .envelope = voice}),
             0.6f);
    // Hands clapping at uneven moments, thickest while the crowd is loudest.
    constexpr float claps[] = {0.22f, 0.31f, 0.38f, 0.47f, 0.53f, 0.61f, 0.66f, 0.74f, 0.81f, 0.9f, 0.97f, 1.08f};
    // Every noise starts from the same seed; a rate of its own keeps one pair
    // of hands from sounding like the next.
    float rate = 4200;
    for (float at : claps) {
        rate = rate > 5200 ? rate - 900 : rate + 370;
        clip.Mix(AudioClip({.wave = AudioClip::Wave::Noise, .startHz = rate, .endHz = rate * 0.6f, .seconds = 0.04f,
                            .amplitude = 0.2f,
                            .envelope = {.attack = 0.001f, .decay = 0.035f, .sustain = 0, .release = 0.004f}}),
                 at);
    }
    return clip;
}

AudioClip Buzzer()
{
    // Two squares a few hertz apart beat against each other, which is what
    // makes a buzzer sound harsh rather than merely low.
    AudioClip::Envelope held{.attack = 0.005f, .decay = 0.05f, .sustain = 0.85f, .release = 0.05f};
    AudioClip clip({.wave = AudioClip::Wave::Square, .startHz = 110, .endHz = 110, .seconds = 0.6f,
                    .amplitude = 0.35f, .envelope = held});
    clip.Mix(AudioClip({.wave = AudioClip::Wave::Square, .startHz = 117, .endHz = 117, .seconds = 0.6f,
                        .amplitude = 0.35f, .envelope = held}));
    clip.Mix(AudioClip({.wave = AudioClip::Wave::Square, .startHz = 220, .endHz = 220, .seconds = 0.6f,
                        .amplitude = 0.15f, .envelope = held}));
    return clip;
}
// clang-format on

struct Entry {
    std::function<AudioClip()> build;
    std::unique_ptr<AudioClip> clip;
};
using Registry = std::map<std::string, Entry, std::less<>>;

Registry& Clips()
{
    static Registry registry = [] {
        Registry builtIn;
        builtIn["bounce"].build = Bounce;
        builtIn["ding"].build = Ding;
        builtIn["cheer"].build = Cheer;
        builtIn["buzzer"].build = Buzzer;
        return builtIn;
    }();
    return registry;
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
} // namespace

AudioClip::AudioClip(const Tone& tone)
{
    if (!(tone.seconds > 0))
        return;
    std::size_t count = static_cast<std::size_t>(std::lround(tone.seconds * sampleRate));
    samples.resize(count);
    // A fixed seed: the same sound every run.
    std::minstd_rand random(12345);
    std::uniform_real_distribution<float> level(-1, 1);
    float heldNoise = level(random);
    float nextNoise = level(random);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float hz = tone.startHz + (tone.endHz - tone.startHz) * t / tone.seconds;
        float value = 0;
        switch (tone.wave) {
        case Wave::Sine: value = static_cast<float>(std::sin(2 * std::numbers::pi * phase)); break;
        case Wave::Square: value = phase < 0.5 ? 1.0f : -1.0f; break;
        case Wave::Noise: value = heldNoise + (nextNoise - heldNoise) * static_cast<float>(phase); break;
        }
        samples[i] = value * tone.amplitude * EnvelopeLevel(tone.envelope, t, tone.seconds);
        // The phase is accumulated rather than computed from t so that a sweep
        // glides without jumps.
        phase += hz / sampleRate;
        if (phase >= 1) {
            phase -= std::floor(phase);
            heldNoise = nextNoise;
            nextNoise = level(random);
        }
    }
}

float AudioClip::Peak() const
{
    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

void AudioClip::Mix(const AudioClip& other, float atSeconds)
{
    std::size_t offset = static_cast<std::size_t>(std::lround(std::max(0.0f, atSeconds) * sampleRate));
    if (samples.size() < offset + other.samples.size())
        samples.resize(offset + other.samples.size());
    for (std::size_t i = 0; i < other.samples.size(); ++i)
        samples[offset + i] += other.samples[i];
}

AudioClip AudioClip::Resampled(float pitch) const
{
    if (!(pitch > 0) || !std::isfinite(pitch)) {
        Log::Warning("cannot play a clip at pitch " + std::to_string(pitch) + "; playing it at pitch 1");
        return *this;
    }
    AudioClip result;
    if (samples.empty())
        return result;
    std::size_t count = static_cast<std::size_t>(std::lround(samples.size() / static_cast<double>(pitch)));
    result.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        double source = i * static_cast<double>(pitch);
        std::size_t before = std::min(static_cast<std::size_t>(source), samples.size() - 1);
        std::size_t after = std::min(before + 1, samples.size() - 1);
        float fraction = static_cast<float>(source - static_cast<double>(before));
        result.samples[i] = samples[before] + (samples[after] - samples[before]) * fraction;
    }
    return result;
}

std::vector<std::uint8_t> AudioClip::ToWav() const
{
    constexpr std::uint32_t bytesPerSample = 2;
    std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size()) * bytesPerSample;
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    // Byte by byte: GCC 12 misreads a range insert after the reserve as an overflow.
    auto tag = [&](const char* text) {
        for (int i = 0; i < 4; ++i)
            wav.push_back(static_cast<std::uint8_t>(text[i]));
    };
    tag("RIFF");
    PutLittleEndian(wav, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLittleEndian(wav, 16, 4); // format block size
    PutLittleEndian(wav, 1, 2);  // integer PCM
    PutLittleEndian(wav, 1, 2);  // mono
    PutLittleEndian(wav, sampleRate, 4);
    PutLittleEndian(wav, sampleRate * bytesPerSample, 4);
    PutLittleEndian(wav, bytesPerSample, 2);
    PutLittleEndian(wav, 16, 2);
    tag("data");
    PutLittleEndian(wav, dataBytes, 4);
    for (float sample : samples) {
        auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
        PutLittleEndian(wav, static_cast<std::uint16_t>(value), 2);
    }
    return wav;
}

bool AudioClip::Register(std::string name, std::function<AudioClip()> build)
{
    if (!build) {
        Log::Warning("the clip \"" + name + "\" has no builder; not added");
        return false;
    }
    auto [entry, added] = Clips().try_emplace(std::move(name));
    if (!added) {
        Log::Warning("a clip named \"" + entry->first + "\" exists already; the new one is ignored");
        return false;
    }
    entry->second.build = std::move(build);
    return true;
}

const AudioClip* AudioClip::Find(std::string_view name)
{
    auto found = Clips().find(name);
    if (found == Clips().end()) {
        Log::Warning("no clip named \"" + std::string(name) + "\"");
        return nullptr;
    }
    Entry& entry = found->second;
    if (!entry.clip)
        entry.clip = std::make_unique<AudioClip>(entry.build());
    return entry.clip.get();
}
