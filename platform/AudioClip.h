#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A sound as mono samples from -1 to 1 at the mixer's rate, made in code: the
// game ships no sound files. A clip is built from tones (an oscillator with a
// pitch sweep and an envelope) mixed together. Named clips live in a registry
// that builds each one on first use and keeps it for the rest of the run; a new
// sound is a function returning its clip, added to the table in AudioClip.cpp
// or passed to Register at start-up.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;

    enum class Wave { Sine, Square, Noise };

    // Attack, decay and release in seconds; sustain is the level held between
    // the decay and the release, from 0 to 1.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.8f;
        float release = 0.05f;
    };

    // One oscillator whose frequency glides from startHz to endHz over the
    // tone. For noise the frequency is how often it picks a new random level,
    // so a low one gives a dull rumble and a high one a hiss.
    struct Tone {
        Wave wave = Wave::Sine;
        float startHz = 440;
        float endHz = 440;
        float seconds = 0.2f;
        float amplitude = 0.5f;
        Envelope envelope;
    };

    std::vector<float> samples;

    AudioClip() = default;
    explicit AudioClip(const Tone& tone);

    float seconds() const { return static_cast<float>(samples.size()) / sampleRate; }
    // The largest absolute sample.
    float Peak() const;
    // Adds another clip in, starting at an offset, lengthening this one when
    // the other runs past its end.
    void Mix(const AudioClip& other, float atSeconds = 0);
    // The clip played at another speed: pitch 2 is an octave up and half as long.
    AudioClip Resampled(float pitch) const;
    // The clip as a mono 16-bit WAV file; samples beyond -1..1 are clipped.
    std::vector<std::uint8_t> ToWav() const;

    // Adds a named clip; false (with a warning) when the name is taken.
    static bool Register(std::string name, std::function<AudioClip()> build);
    // The named clip, built on first use; null, with a warning, when no clip
    // has that name.
    static const AudioClip* Find(std::string_view name);
};
