#include "services/GameSounds.h"

#include "platform/AudioClip.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace {
using Wave = AudioClip::Wave;
using Envelope = AudioClip::Envelope;

constexpr float twoPi = 2 * std::numbers::pi_v<float>;

// Struck things: a sharp start and a fall to nothing, no held part.
Envelope Strike(float decay) { return {.attack = 0.002f, .decay = decay, .sustain = 0, .release = 0.005f}; }

AudioClip Steady(Wave wave, float hz, float seconds, float amplitude, Envelope envelope)
{
    return AudioClip({.wave = wave, .startHz = hz, .endHz = hz, .seconds = seconds, .amplitude = amplitude,
                      .envelope = envelope});
}

AudioClip Glide(Wave wave, float fromHz, float toHz, float seconds, float amplitude, Envelope envelope)
{
    return AudioClip({.wave = wave, .startHz = fromHz, .endHz = toHz, .seconds = seconds, .amplitude = amplitude,
                      .envelope = envelope});
}

// A bell-like ping: the note and a quieter partial a little over an octave up.
AudioClip Ping(float hz, float decay, float amplitude)
{
    AudioClip clip = Steady(Wave::Sine, hz, decay + 0.01f, amplitude, Strike(decay));
    clip.Mix(Steady(Wave::Sine, hz * 2.4f, decay * 0.5f + 0.01f, amplitude * 0.3f, Strike(decay * 0.5f)));
    return clip;
}

enum class Shape { Sine, Saw };

// A tone whose frequency follows any curve over time, for the wobbles and
// warbles that a straight glide cannot make. The envelope is AudioClip's own:
// a 0 Hz square holds at +1, so its clip is the envelope alone.
AudioClip Curved(Shape shape, const std::function<float(float)>& hzAt, float seconds, float amplitude,
                 Envelope envelope)
{
    AudioClip clip = Steady(Wave::Square, 0, seconds, amplitude, envelope);
    double phase = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        float t = static_cast<float>(i) / AudioClip::sampleRate;
        float value = shape == Shape::Saw ? static_cast<float>(2 * phase - 1)
                                          : std::sin(twoPi * static_cast<float>(phase));
        clip.samples[i] *= value;
        phase += hzAt(t) / AudioClip::sampleRate;
        phase -= std::floor(phase);
    }
    return clip;
}

// One-pole low-pass: takes the fizz off a saw so it reads as wood or a voice.
AudioClip Softened(AudioClip clip, float cutoffHz)
{
    float share = 1 - std::exp(-twoPi * cutoffHz / AudioClip::sampleRate);
    float level = 0;
    for (float& sample : clip.samples) {
        level += share * (sample - level);
        sample = level;
    }
    return clip;
}

// What the low-pass takes away: the air of a noise without its rumble.
AudioClip Thinned(const AudioClip& clip, float cutoffHz)
{
    AudioClip low = Softened(clip, cutoffHz);
    AudioClip high = clip;
    for (std::size_t i = 0; i < high.samples.size(); ++i)
        high.samples[i] -= low.samples[i];
    return high;
}

float Lerp(float from, float to, float share) { return from + (to - from) * share; }

AudioClip Sweep(float fromHz, float toHz)
{
    Envelope held{.attack = 0.02f, .decay = 0.1f, .sustain = 0.8f, .release = 0.08f};
    AudioClip clip = Glide(Wave::Sine, fromHz, toHz, 0.5f, 0.35f, held);
    clip.Mix(Glide(Wave::Sine, fromHz * 2, toHz * 2, 0.5f, 0.12f, held));
    // A little square for the cartoon edge of a stretching rubber thing.
    clip.Mix(Glide(Wave::Square, fromHz, toHz, 0.5f, 0.06f, held));
    return clip;
}

AudioClip Disappointment()
{
    // A crowd's "aww": three voices slightly apart, each wavering, falling a
    // little on the first tone and further on the second.
    AudioClip clip;
    constexpr float detune[] = {1.0f, 1.013f, 0.988f};
    constexpr float vibratoHz[] = {5.1f, 5.9f, 4.6f};
    for (int voice = 0; voice < 3; ++voice) {
        float ratio = detune[voice];
        float vibrato = vibratoHz[voice];
        auto falling = [=](float fromHz, float toHz, float seconds) {
            return [=](float t) {
                return Lerp(fromHz, toHz, t / seconds) * ratio * (1 + 0.015f * std::sin(twoPi * vibrato * t));
            };
        };
        clip.Mix(Curved(Shape::Saw, falling(440, 415, 0.3f), 0.3f, 0.2f,
                        {.attack = 0.04f, .decay = 0.05f, .sustain = 0.9f, .release = 0.06f}));
        clip.Mix(Curved(Shape::Saw, falling(370, 294, 0.6f), 0.6f, 0.2f,
                        {.attack = 0.04f, .decay = 0.1f, .sustain = 0.8f, .release = 0.3f}),
                 0.3f);
    }
    return Softened(clip, 1200);
}

AudioClip LevelComplete()
{
    // C, E, G climbing, then the top C held over them.
    Envelope note{.attack = 0.005f, .decay = 0.15f, .sustain = 0.5f, .release = 0.15f};
    AudioClip clip;
    constexpr float notes[] = {523.25f, 659.25f, 783.99f};
    for (int i = 0; i < 3; ++i) {
        clip.Mix(Steady(Wave::Sine, notes[i], 0.3f, 0.16f, note), 0.11f * static_cast<float>(i));
        clip.Mix(Steady(Wave::Square, notes[i], 0.3f, 0.05f, note), 0.11f * static_cast<float>(i));
    }
    Envelope last{.attack = 0.005f, .decay = 0.2f, .sustain = 0.5f, .release = 0.35f};
    clip.Mix(Steady(Wave::Sine, 1046.5f, 0.65f, 0.22f, last), 0.33f);
    clip.Mix(Steady(Wave::Square, 1046.5f, 0.65f, 0.06f, last), 0.33f);
    return clip;
}

AudioClip Key()
{
    // Keys on a ring: small bits of metal struck at uneven moments, each
    // ringing at partials that are no multiples of one another.
    struct Hit {
        float at;
        float hz;
        float amplitude;
    };
    constexpr Hit hits[] = {{0, 2600, 0.2f}, {0.06f, 3100, 0.17f}, {0.13f, 2350, 0.19f}, {0.21f, 2900, 0.14f},
                            {0.3f, 3300, 0.1f}};
    constexpr float ratios[] = {1, 1.47f, 2.09f, 2.56f};
    AudioClip clip;
    for (const Hit& hit : hits) {
        for (float ratio : ratios) {
            float decay = 0.22f / ratio;
            clip.Mix(Steady(Wave::Sine, hit.hz * ratio, decay + 0.01f, hit.amplitude / ratio, Strike(decay)), hit.at);
        }
        clip.Mix(Steady(Wave::Noise, 9000, 0.01f, 0.1f, Strike(0.008f)), hit.at);
    }
    return clip;
}

AudioClip Coin()
{
    // B5 then E6, up a fourth; the second rings on.
    AudioClip clip = Steady(Wave::Square, 987.77f, 0.07f, 0.2f,
                            {.attack = 0.002f, .decay = 0.02f, .sustain = 0.8f, .release = 0.01f});
    clip.Mix(Steady(Wave::Square, 1318.51f, 0.35f, 0.2f, Strike(0.34f)), 0.07f);
    return clip;
}

AudioClip Dunk()
{
    // The net's swish, an airy hiss that dulls as the ball slows in the
    // cords, over the low thump of the ball brushing the rim.
    AudioClip clip = Thinned(Glide(Wave::Noise, 16000, 6000, 0.35f, 0.55f,
                                   {.attack = 0.03f, .decay = 0.3f, .sustain = 0, .release = 0.02f}),
                             1500);
    clip.Mix(Thinned(Glide(Wave::Noise, 9000, 3000, 0.2f, 0.3f, Strike(0.19f)), 1500), 0.08f);
    clip.Mix(Glide(Wave::Sine, 130, 65, 0.16f, 0.45f, Strike(0.15f)));
    return clip;
}

AudioClip Puff()
{
    AudioClip clip = Glide(Wave::Noise, 2500, 300, 0.3f, 0.45f,
                           {.attack = 0.01f, .decay = 0.28f, .sustain = 0, .release = 0.01f});
    clip.Mix(Glide(Wave::Sine, 180, 90, 0.15f, 0.2f, Strike(0.14f)));
    return clip;
}

AudioClip DoubleScore()
{
    // The same short rise twice, the second an octave up: "two times".
    constexpr float pairs[2][2] = {{783.99f, 1174.66f}, {1567.98f, 2349.32f}};
    Envelope quick{.attack = 0.002f, .decay = 0.03f, .sustain = 0.7f, .release = 0.02f};
    AudioClip clip;
    for (int pair = 0; pair < 2; ++pair) {
        float at = 0.18f * static_cast<float>(pair);
        clip.Mix(Steady(Wave::Square, pairs[pair][0], 0.07f, 0.15f, quick), at);
        clip.Mix(Steady(Wave::Square, pairs[pair][1], 0.07f, 0.15f, quick), at + 0.07f);
    }
    clip.Mix(Ping(2349.32f, 0.25f, 0.15f), 0.43f);
    return clip;
}

// A wavering glide: the pull of a portal, the ball drawn in or sent out.
AudioClip Warble(float fromHz, float toHz, float seconds, float wobbleHz)
{
    Envelope held{.attack = 0.02f, .decay = 0.1f, .sustain = 0.8f, .release = 0.15f};
    auto glide = [=](float ratio, float rate) {
        return [=](float t) {
            return Lerp(fromHz, toHz, t / seconds) * ratio * (1 + 0.12f * std::sin(twoPi * rate * t));
        };
    };
    AudioClip clip = Curved(Shape::Sine, glide(1, wobbleHz), seconds, 0.38f, held);
    clip.Mix(Curved(Shape::Sine, glide(1.5f, wobbleHz * 1.3f), seconds, 0.14f, held));
    return clip;
}

AudioClip Portal() { return Warble(1000, 250, 0.7f, 9); }

AudioClip PortalRegenerate()
{
    AudioClip clip = Warble(250, 1100, 0.45f, 12);
    clip.Mix(Ping(2637.02f, 0.2f, 0.12f), 0.38f);
    clip.Mix(Ping(3520.0f, 0.2f, 0.1f), 0.45f);
    return clip;
}

AudioClip ChestOpen()
{
    // The lid's creak, a slow uneven stick-slip of wood on wood, then the
    // sparkle of what is inside.
    auto creak = [](float t) {
        return 95 + 35 * std::sin(twoPi * 2.3f * t) + 15 * std::sin(twoPi * 7.1f * t);
    };
    AudioClip clip = Softened(
        Curved(Shape::Saw, creak, 0.6f, 0.5f, {.attack = 0.05f, .decay = 0.1f, .sustain = 0.8f, .release = 0.1f}),
        1500);
    constexpr float sparkle[] = {2637.02f, 3135.96f, 3520.0f, 4186.01f, 3951.07f, 5274.04f};
    for (int i = 0; i < 6; ++i)
        clip.Mix(Ping(sparkle[i], 0.25f, 0.13f), 0.6f + 0.06f * static_cast<float>(i));
    return clip;
}

AudioClip BonusAppear()
{
    // Two bubbly blips going up, as something pops into view.
    AudioClip clip = Glide(Wave::Sine, 500, 800, 0.09f, 0.4f, Strike(0.085f));
    clip.Mix(Glide(Wave::Sine, 750, 1200, 0.14f, 0.4f, Strike(0.13f)), 0.1f);
    return clip;
}

AudioClip BonusCollect()
{
    // A quick bright run up C major, each note left ringing.
    constexpr float notes[] = {1046.5f, 1318.51f, 1567.98f, 2093.0f};
    AudioClip clip;
    for (int i = 0; i < 4; ++i) {
        float at = 0.05f * static_cast<float>(i);
        clip.Mix(Steady(Wave::Sine, notes[i], 0.26f, 0.2f, Strike(0.25f)), at);
        clip.Mix(Steady(Wave::Square, notes[i], 0.1f, 0.04f, Strike(0.09f)), at);
    }
    return clip;
}

AudioClip TimerVanish()
{
    // A pop: a click and a blip dropping away.
    AudioClip clip = Steady(Wave::Noise, 6000, 0.03f, 0.25f, Strike(0.025f));
    clip.Mix(Glide(Wave::Sine, 1400, 350, 0.18f, 0.35f, Strike(0.17f)));
    return clip;
}

AudioClip ObjectCollect()
{
    // A twinkle: two pings a fifth apart and a faint one above.
    AudioClip clip = Ping(1760, 0.25f, 0.25f);
    clip.Mix(Ping(2637.02f, 0.35f, 0.22f), 0.05f);
    clip.Mix(Ping(3520, 0.2f, 0.08f), 0.1f);
    return clip;
}
} // namespace

void GameSounds::Register()
{
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    AudioClip::Register("disappointment", Disappointment);
    AudioClip::Register("level_complete", LevelComplete);
    AudioClip::Register("key", Key);
    AudioClip::Register("coin", Coin);
    AudioClip::Register("dunk", Dunk);
    AudioClip::Register("puff", Puff);
    AudioClip::Register("enlarge", [] { return Sweep(250, 1000); });
    AudioClip::Register("shrink", [] { return Sweep(1000, 250); });
    AudioClip::Register("double_score", DoubleScore);
    AudioClip::Register("portal", Portal);
    AudioClip::Register("portal_regenerate", PortalRegenerate);
    AudioClip::Register("chest_open", ChestOpen);
    AudioClip::Register("bonus_appear", BonusAppear);
    AudioClip::Register("bonus_collect", BonusCollect);
    AudioClip::Register("timer_vanish", TimerVanish);
    AudioClip::Register("object_collect", ObjectCollect);
}
