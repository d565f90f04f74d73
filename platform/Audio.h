#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The sound output: SDL_mixer on the system's audio device, or silence where
// sound cannot or should not be heard (no device, the dummy driver, --mute).
// Either way every play is accepted and tracked, so tests and headless runs see
// what would be heard; in silence a sound lasts its length in game time, which
// keeps headless runs reproducible. Static: the application opens it at
// start-up and closes it at exit; before Open, and after Close, it is silent.
// Everything but the opening of the device runs on the main thread.
//
// Each play starts a voice, named by a number that is never reused; a voice
// plays one clip once, on a mixer channel of its own.
class Audio {
public:
    // Opens the audio device unless muted; true when sound reaches a device.
    static bool Open(bool mute);
    // Opens the audio device on a thread of its own, so that start-up need
    // not wait for it: until it is open every play is silent, as when muted,
    // and the voices still playing when it opens go on to it from their start.
    static void OpenInBackground();
    static void Close();
    static bool isSilent();

    // Starts the named clip and returns its voice, or 0 when nothing could
    // start (an unknown clip). The pitch is resampled in steps of 0.01.
    static std::uint64_t Play(std::string_view clipName, float pitch, float volume);
    static void Stop(std::uint64_t voice);
    static bool IsPlaying(std::uint64_t voice);
    // Volume from 0 to 1 of a voice that is playing.
    static void SetVolume(std::uint64_t voice, float volume);
    // The player's volume, 0 to 1, over every voice's own from its next play
    // or change of volume on.
    static void SetMasterVolume(float share);

    struct Playback {
        std::string clip;
        float pitch;
        float volume;
        float seconds;
    };
    // The voices playing now, with their volume now, in the order they started.
    static std::vector<Playback> Playing();
    // The most recent plays as they started, oldest first.
    static const std::deque<Playback>& history();
    static void ClearHistory();
};
