/*
 * Tests sound in two layers. Clips are checked as plain sample arrays, built from tones or looked
 * up by name and measured by length, peak and sign changes. Playback is checked through a source
 * component or Audio itself, which is then asked what plays now and what has been started, so no
 * test has to listen. The fixture plays to silent output, and its tests move time on only by
 * running engine frames. The last two tests pick an SDL driver by environment variable before
 * opening, one to see the fall back to silence and one to see a real device take over.
 */
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {
// Sign changes of the samples: twice the frequency for every second of a
// periodic wave.
int ZeroCrossings(const AudioClip& clip)
{
    int crossings = 0;
    // Zero counts as positive, so a wave passing through an exact 0 is counted once: 0.5, 0, -0.5,
    // 0.5 gives 2. Starting at 1 makes an empty clip give 0.
    for (std::size_t i = 1; i < clip.samples.size(); ++i)
        crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    return crossings;
}

AudioClip::Tone Steady(AudioClip::Wave wave, float hz, float seconds)
{
    // With no attack, decay or release the loudness stays at 0.5 from first sample to last, so the
    // peak is known and two such tones in phase add up to exactly 1.
    return {.wave = wave, .startHz = hz, .endHz = hz, .seconds = seconds, .amplitude = 0.5f,
            .envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0}};
}

// Silent output and a fresh engine, so sounds last their length in game time.
class AudioTest : public testing::Test {
protected:
    void SetUp() override
    {
        Audio::Open(true);
        // History and log are shared by the whole process, so they are emptied here to keep an
        // earlier test's sounds and warnings from being counted.
        Audio::ClearHistory();
        Log::ClearRecent();
        source = engine.CreateObject("speaker")->AddComponent<AudioSource>();
    }
    // Runs before the members are destroyed, so the audio closes while the engine and its source
    // still exist.
    void TearDown() override { Audio::Close(); }

    void Advance(float seconds)
    {
        // Rounded, not cut, so a quotient just under a whole number does not lose a frame: 0.1 s
        // is 10 frames of 10 ms.
        for (int i = 0; i < std::lround(seconds / 0.01f); ++i)
            engine.Frame(0.01f);
    }

    Engine engine;
    AudioSource* source = nullptr;
};
} // namespace

TEST(AudioClipTest, BuiltInClipsWrittenAsWavAreAudibleAndShort)
{
    struct Case {
        const char* name;
        float shortest;
        float longest;
    };
    for (const Case& c : {Case{"bounce", 0.1f, 0.4f}, Case{"ding", 0.8f, 1.5f}, Case{"cheer", 1.0f, 1.5f},
                          Case{"buzzer", 0.55f, 0.7f}}) {
        SCOPED_TRACE(c.name);
        const AudioClip* clip = AudioClip::Find(c.name);
        ASSERT_NE(clip, nullptr);
        // Tones that add up past full scale would be flattened in the file.
        EXPECT_LE(clip->Peak(), 1.0f);

        std::string path = testing::TempDir() + "rimshot-clip-" + c.name + ".wav";
        std::vector<std::uint8_t> wav = clip->ToWav();
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before SDL reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                     static_cast<std::streamsize>(wav.size()));
        SDL_AudioSpec wave;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &wave, &buffer, &bytes), nullptr) << SDL_GetError();
        std::remove(path.c_str());
        EXPECT_EQ(wave.freq, AudioClip::sampleRate);
        EXPECT_EQ(wave.channels, 1);
        // Must stop the test on failure, since the bytes are read as 16-bit samples below and the
        // count and peak would mean nothing in another format.
        ASSERT_EQ(wave.format, AUDIO_S16LSB);

        const auto* pcm = reinterpret_cast<const Sint16*>(buffer);
        std::size_t count = bytes / 2;
        int peak = 0;
        for (std::size_t i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
        SDL_FreeWAV(buffer);
        float seconds = static_cast<float>(count) / AudioClip::sampleRate;
        EXPECT_GE(seconds, c.shortest);
        EXPECT_LE(seconds, c.longest);
        // A fifth of full scale, 6553 in whole numbers.
        EXPECT_GT(peak, 32767 / 5) << "too quiet to hear";
    }
}

TEST(AudioClipTest, TonesHaveTheirFrequencyAndSweep)
{
    struct Case {
        AudioClip::Wave wave;
        float hz;
    };
    for (const Case& c : {Case{AudioClip::Wave::Sine, 440}, Case{AudioClip::Wave::Square, 220},
                          Case{AudioClip::Wave::Sine, 1000}}) {
        SCOPED_TRACE(c.hz);
        AudioClip clip(Steady(c.wave, c.hz, 1));
        EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(AudioClip::sampleRate));
        // A wave changes sign twice, so 440 Hz for one second gives 880; the margin of 2 allows
        // for the clip's ends falling on a zero.
        EXPECT_NEAR(ZeroCrossings(clip), 2 * c.hz, 2);
        EXPECT_NEAR(clip.Peak(), 0.5f, 0.01f);
    }

    AudioClip::Tone rising = Steady(AudioClip::Wave::Sine, 200, 1);
    rising.endHz = 600;
    AudioClip sweep(rising);
    std::size_t half = sweep.samples.size() / 2;
    AudioClip firstHalf, secondHalf;
    firstHalf.samples.assign(sweep.samples.begin(), sweep.samples.begin() + static_cast<std::ptrdiff_t>(half));
    secondHalf.samples.assign(sweep.samples.begin() + static_cast<std::ptrdiff_t>(half), sweep.samples.end());
    // 200 to 400 Hz, then 400 to 600 Hz, each for half a second.
    EXPECT_NEAR(ZeroCrossings(firstHalf), 300, 3);
    // An average of 500 Hz for half a second is 250 waves, or 500 sign changes. The phase has to
    // be summed sample by sample: taking it as current frequency times elapsed time would give 400
    // and 800 for the two halves.
    EXPECT_NEAR(ZeroCrossings(secondHalf), 500, 3);
}

TEST(AudioClipTest, EnvelopeShapesTheLoudness)
{
    // A square wave's size is the envelope itself at every moment. The release lies inside the one
    // second: attack to 0.1, decay to 0.2, sustain to 0.8, then down to 0 at 1.0.
    AudioClip clip({.wave = AudioClip::Wave::Square, .startHz = 100, .endHz = 100, .seconds = 1, .amplitude = 1,
                    .envelope = {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f}});
    // The time must stay below the clip's one second, as the index is not checked.
    auto at = [&](float seconds) { return std::abs(clip.samples[static_cast<std::size_t>(seconds * AudioClip::sampleRate)]); };
    EXPECT_NEAR(at(0.05f), 0.5f, 0.01f);  // halfway up the attack
    EXPECT_NEAR(at(0.1f), 1.0f, 0.01f);   // the top
    EXPECT_NEAR(at(0.5f), 0.5f, 0.01f);   // sustained
    EXPECT_NEAR(at(0.9f), 0.25f, 0.01f);  // halfway through the release
    EXPECT_LT(std::abs(clip.samples.back()), 0.01f);
}

TEST(AudioClipTest, MixingAtAnOffsetLengthensAndAdds)
{
    AudioClip clip(Steady(AudioClip::Wave::Square, 100, 0.5f));
    // The offset of 0.25 s is 25 whole waves at 100 Hz, which keeps the two tones in phase. The
    // end moves to 0.25 + 0.5 = 0.75 s.
    clip.Mix(AudioClip(Steady(AudioClip::Wave::Square, 100, 0.5f)), 0.25f);
    EXPECT_NEAR(clip.seconds(), 0.75f, 0.001f);
    EXPECT_NEAR(std::abs(clip.samples[AudioClip::sampleRate / 10]), 0.5f, 0.001f);   // one tone
    EXPECT_NEAR(std::abs(clip.samples[AudioClip::sampleRate * 4 / 10]), 1.0f, 0.001f); // both, in phase
}

TEST(AudioClipTest, ResamplingChangesLengthNotWaveCount)
{
    AudioClip tone(Steady(AudioClip::Wave::Sine, 300, 1));
    for (float pitch : {0.5f, 1.0f, 2.0f, 1.1f}) {
        SCOPED_TRACE(pitch);
        AudioClip played = tone.Resampled(pitch);
        // Pitch 2 halves the second and 0.5 doubles it; 1.1 gives about 0.909 s, a ratio where
        // samples do not line up one to one.
        EXPECT_NEAR(played.seconds(), 1 / pitch, 0.001f);
        // The same waves in less time: a higher note.
        EXPECT_NEAR(ZeroCrossings(played), 600, 3);
    }
}

TEST(AudioClipTest, UnknownAndDuplicateNamesAreRefused)
{
    Log::ClearRecent();
    EXPECT_EQ(AudioClip::Find("no such clip"), nullptr);
    EXPECT_TRUE(Log::Contains("no such clip"));

    EXPECT_TRUE(AudioClip::Register("test-beep", [] { return AudioClip(Steady(AudioClip::Wave::Sine, 880, 0.1f)); }));
    EXPECT_FALSE(AudioClip::Register("test-beep", [] { return AudioClip(); }));
    EXPECT_FALSE(AudioClip::Register("test-nothing", {}));
    // Still the first registration: the refused empty clip would have a length of 0.
    const AudioClip* beep = AudioClip::Find("test-beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_NEAR(beep->seconds(), 0.1f, 0.001f);
    EXPECT_EQ(AudioClip::Find("test-nothing"), nullptr);
}

TEST_F(AudioTest, SourcePlaysOneClipAtATime)
{
    source->PlayClip("cheer");
    Advance(0.1f);
    source->PlayClip("bounce");
    ASSERT_EQ(Audio::Playing().size(), 1u);
    EXPECT_EQ(Audio::Playing()[0].clip, "bounce");
    // History records starts, so the cheer stays in it although the bounce has replaced it among
    // the playing voices.
    ASSERT_EQ(Audio::history().size(), 2u);
    EXPECT_EQ(Audio::history()[0].clip, "cheer");

    // The cheer would still be going; only the bounce was left to end.
    Advance(0.3f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Audio::Playing().empty());

    // Two sources do not cut each other.
    auto* other = engine.CreateObject("other")->AddComponent<AudioSource>();
    source->PlayClip("ding");
    other->PlayClip("buzzer");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
}

// The player's volume scales every voice's own, and a bad share is none.
TEST_F(AudioTest, TheMasterVolumeScalesEveryPlay)
{
    struct Case {
        float master;
        float played;
    };
    // The share is held to 0 to 1 before it multiplies the voice's 0.8: 0.5 gives 0.4, 2 counts as
    // 1, and NAN counts as 0.
    for (Case test : {Case{1, 0.8f}, Case{0.5f, 0.4f}, Case{0, 0}, Case{NAN, 0}, Case{2, 0.8f}}) {
        SCOPED_TRACE(test.master);
        Audio::SetMasterVolume(test.master);
        Audio::Play("cheer", 1, 0.8f);
        EXPECT_NEAR(Audio::history().back().volume, test.played, 1e-6f);
    }
    // The last case left another value set, and later tests compare volumes that this one scales.
    Audio::SetMasterVolume(1);
}

TEST_F(AudioTest, MutedSourcePlaysSilentlyAndFollowsItsFields)
{
    source->volume = 0.8f;
    source->mute = true;
    source->PlayClip("cheer");
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(Audio::Playing().size(), 1u);
    // Muting sets the voice's volume to 0 but keeps it running, so the clip can become audible
    // partway through.
    EXPECT_EQ(Audio::Playing()[0].volume, 0);

    struct Step {
        bool mute;
        float volume;
        float heard;
    };
    for (const Step& step : {Step{false, 0.8f, 0.8f}, Step{false, 0.3f, 0.3f}, Step{true, 0.3f, 0}, Step{false, 0.5f, 0.5f}}) {
        source->mute = step.mute;
        source->volume = step.volume;
        // A changed field reaches the playing voice with the next frame, without starting the clip
        // again.
        engine.Frame(0.01f);
        ASSERT_EQ(Audio::Playing().size(), 1u);
        EXPECT_FLOAT_EQ(Audio::Playing()[0].volume, step.heard);
    }
}

TEST_F(AudioTest, PitchSetsHowLongTheClipPlays)
{
    const float length = AudioClip::Find("buzzer")->seconds();
    for (float pitch : {2.0f, 1.0f, 0.8f}) {
        SCOPED_TRACE(pitch);
        source->pitch = pitch;
        source->PlayClip("buzzer");
        EXPECT_NEAR(Audio::history().back().seconds, length / pitch, 0.001f);
        // Stops two frames short of the end, and the next step goes about two frames past it, so
        // rounding to whole frames cannot tip either check.
        Advance(length / pitch - 0.02f);
        EXPECT_TRUE(source->isPlaying());
        Advance(0.04f);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioTest, BadValuesFallBackWithAWarning)
{
    struct Case {
        const char* clip;
        float pitch;
        float volume;
        std::optional<Audio::Playback> started;
    };
    // A pitch of 0 or NAN becomes 1 and one of 10 is cut to 4; volume is held to 0 to 1. The last
    // number of each expected playback is not compared. The unknown name comes first, while
    // nothing is playing yet.
    const Case cases[] = {
        {"no such clip", 1, 1, std::nullopt},
        {"ding", 0, 1, Audio::Playback{"ding", 1, 1, 0}},
        {"ding", NAN, 0.5f, Audio::Playback{"ding", 1, 0.5f, 0}},
        {"ding", 10, 1, Audio::Playback{"ding", 4, 1, 0}},
        {"ding", 1, 2, Audio::Playback{"ding", 1, 1, 0}},
        {"ding", 1, -1, Audio::Playback{"ding", 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " pitch " + std::to_string(c.pitch) + " volume " + std::to_string(c.volume));
        Audio::ClearHistory();
        Log::ClearRecent();
        source->pitch = c.pitch;
        source->volume = c.volume;
        source->PlayClip(c.clip);
        EXPECT_FALSE(Log::RecentLines().empty());
        // A volume cut to 0 still counts as playing; only the unknown clip starts nothing.
        EXPECT_EQ(source->isPlaying(), c.started.has_value());
        if (c.started) {
            ASSERT_EQ(Audio::history().size(), 1u);
            EXPECT_FLOAT_EQ(Audio::history()[0].pitch, c.started->pitch);
            EXPECT_FLOAT_EQ(Audio::history()[0].volume, c.started->volume);
        } else {
            EXPECT_TRUE(Audio::history().empty());
        }
    }
}

TEST_F(AudioTest, InactiveSourceIsSilent)
{
    source->PlayClip("cheer");
    source->gameObject().SetActive(false);
    // No frame has run since, so deactivating the object ends the voice at once.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Audio::Playing().empty());

    Log::ClearRecent();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::Contains("not active"));
}

TEST(AudioDeviceTest, DummyDriverFallsBackToSilence)
{
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned. The optional keeps an
    // unset variable apart from an empty one, so each can be put back as it was.
    std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::ClearRecent();
    // False means no device was opened, yet the audio is still usable, only silent.
    EXPECT_FALSE(Audio::Open(false));
    EXPECT_TRUE(Audio::isSilent());
    EXPECT_TRUE(Log::Contains("playing silently"));
    Audio::Close();
    if (saved)
        setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// The device opens on a thread of its own while the game starts: a sound
// played before it is open is heard once it is. SDL's disk driver stands in
// for a sound card.
TEST(AudioDeviceTest, SoundsPlayedWhileTheDeviceOpensGoOnToIt)
{
    // The process number keeps test runs going on at the same time from writing to one file.
    std::string output = (std::filesystem::temp_directory_path() / ("rimshot-audio-" + std::to_string(::getpid()))).string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    ASSERT_TRUE(AudioClip::Register("opening test tone", [] { return AudioClip(Steady(AudioClip::Wave::Sine, 440, 2)); }));

    Audio::OpenInBackground();
    std::uint64_t voice = Audio::Play("opening test tone", 1, 0.5f);
    EXPECT_NE(voice, 0u);
    // Real time, not engine frames, since the opening runs on another thread. Gives up after about
    // 5 seconds, and the next check then fails instead of hanging.
    for (int waited = 0; Audio::isSilent() && waited < 5000; waited += 5)
        SDL_Delay(5);
    EXPECT_FALSE(Audio::isSilent());
    // The number handed out before the device opened still names the same voice afterwards.
    EXPECT_TRUE(Audio::IsPlaying(voice));
    // Counts all mixer channels: exactly one shows that the waiting sound was passed on, and only
    // once.
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Closed before the file is removed, because the disk driver writes to it for as long as the
    // device is open.
    Audio::Close();

    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(output);
}
