/*
 * Measures the game's sounds from their samples, so that a changed recipe that spoils a sound is
 * noticed without listening. Clip registers the sounds and finds one by name; Pitch and Loudness
 * then reduce a stretch of it, given in seconds as a Window, to one number. Tests compare these
 * numbers with limits or with each other, for instance the start of a glide with its end.
 */
#include "engine/Log.h"
#include "platform/AudioClip.h"
#include "services/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
struct Window {
    float from;
    float to;
};

// Turns seconds into a sample index, held at the end of the clip so that rounding at the last
// moment cannot read past it. Seconds must not be negative.
std::size_t SampleAt(const AudioClip& clip, float seconds)
{
    return std::min(clip.samples.size(), static_cast<std::size_t>(seconds * AudioClip::sampleRate));
}

// Sign changes per second halved: the frequency of a plain tone, and a fair
// measure of how high a mixed sound sits.
float Pitch(const AudioClip& clip, Window window)
{
    std::size_t begin = SampleAt(clip, window.from);
    std::size_t end = SampleAt(clip, window.to);
    int crossings = 0;
    // Starts one sample in because each step looks back at the one before. A 440 Hz tone changes
    // sign twice a cycle, so half a second gives about 440 changes, and 440 / 0.5 / 2 is 440
    // again.
    for (std::size_t i = begin + 1; i < end; ++i)
        crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    // Divides by the window as asked for, so the window must not be empty and should lie inside
    // the clip.
    return crossings / (window.to - window.from) / 2;
}

// The root mean square of the samples, summed in double to keep precision over thousands of small
// squares. An empty stretch gives 0, not a division by zero.
float Loudness(const AudioClip& clip, Window window)
{
    std::size_t begin = SampleAt(clip, window.from);
    std::size_t end = SampleAt(clip, window.to);
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i)
        sum += clip.samples[i] * clip.samples[i];
    return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin))) : 0;
}

// Registers on each call, so a test works alone or in any order. For an unknown name it records a
// failure and returns an empty clip, static so that the reference stays valid.
const AudioClip& Clip(const char* name)
{
    GameSounds::Register();
    const AudioClip* clip = AudioClip::Find(name);
    if (!clip) {
        ADD_FAILURE() << "no clip " << name;
        static const AudioClip none;
        return none;
    }
    return *clip;
}
} // namespace

TEST(GameSoundsTest, EveryClipIsAudibleUnclippedAndShort)
{
    struct Case {
        const char* name;
        float shortest;
        float longest;
    };
    const Case cases[] = {
        {"cheer", 1.0f, 1.5f},          {"disappointment", 0.7f, 1.2f}, {"level_complete", 0.7f, 1.3f},
        {"buzzer", 0.5f, 0.8f},         {"key", 0.3f, 0.8f},            {"coin", 0.25f, 0.6f},
        {"dunk", 0.2f, 0.6f},           {"bounce", 0.1f, 0.4f},         {"puff", 0.15f, 0.5f},
        {"enlarge", 0.3f, 0.8f},        {"shrink", 0.3f, 0.8f},         {"double_score", 0.4f, 0.9f},
        {"portal", 0.4f, 1.0f},         {"portal_regenerate", 0.4f, 1.0f}, {"chest_open", 0.9f, 1.6f},
        {"ding", 0.8f, 1.5f},           {"bonus_appear", 0.15f, 0.5f},  {"bonus_collect", 0.25f, 0.7f},
        {"timer_vanish", 0.1f, 0.4f},   {"object_collect", 0.25f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip& clip = Clip(c.name);
        EXPECT_GE(clip.seconds(), c.shortest);
        EXPECT_LE(clip.seconds(), c.longest);
        EXPECT_LT(clip.Peak(), 1.0f);
        EXPECT_GT(Loudness(clip, {0, clip.seconds()}), 0.03f);
        // Heard the moment it is played: an answer to a hit cannot lag.
        EXPECT_GT(Loudness(clip, {0, 0.05f}), 0.01f);
    }
}

TEST(GameSoundsTest, GlidesGoTheWayTheirNamesSay)
{
    struct Case {
        const char* name;
        bool rising;
    };
    const Case cases[] = {
        {"enlarge", true},       {"shrink", false},        {"portal", false},        {"portal_regenerate", true},
        {"disappointment", false}, {"level_complete", true}, {"bonus_appear", true},   {"timer_vanish", false},
        {"puff", false},         {"chest_open", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip& clip = Clip(c.name);
        // The first and last thirds are compared and the middle is left out. The factor 1.3 asks
        // for a clear glide: from 400 Hz a rising sound has to end above 520.
        float third = clip.seconds() / 3;
        float start = Pitch(clip, {0, third});
        float end = Pitch(clip, {2 * third, 3 * third});
        if (c.rising)
            EXPECT_GT(end, start * 1.3f);
        else
            EXPECT_LT(end * 1.3f, start);
    }
}

TEST(GameSoundsTest, CoinRisesAFourth)
{
    const AudioClip& coin = Clip("coin");
    // The gap from 0.06 to 0.08 s keeps the change of note out of both windows. A fourth is the
    // ratio 4 to 3, and the tolerance is narrow enough to refuse a major third (about 1.26) or a
    // fifth (1.5).
    float ratio = Pitch(coin, {0.08f, 0.2f}) / Pitch(coin, {0, 0.06f});
    EXPECT_NEAR(ratio, 4.0f / 3, 0.05f);
}

TEST(GameSoundsTest, ChestCreaksLowBeforeItSparkles)
{
    const AudioClip& chest = Clip("chest_open");
    EXPECT_LT(Pitch(chest, {0.05f, 0.55f}), 200);
    EXPECT_GT(Pitch(chest, {0.65f, 1.0f}), 2000);
}

TEST(GameSoundsTest, RegisteringAgainOnEveryLoadIsQuiet)
{
    // The first call makes sure that the second is a repeat, whichever tests ran before. Clearing
    // the log between them leaves only what the repeat says.
    GameSounds::Register();
    Log::ClearRecent();
    GameSounds::Register();
    EXPECT_FALSE(Log::Contains("exists already"));
    EXPECT_NE(AudioClip::Find("dunk"), nullptr);
}
