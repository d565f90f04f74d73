#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"

#include <string>

class AudioSource;

// The sound output of a component that has an audio source of its own (a
// ball, a basket, a bonus, a collectible, a score marker): plays clips on the
// source and mutes it with the player's sound switch. The component holds one
// as its `efxSource`, sets the source on it as on a reference, forwards its
// PlayFX, MuteAudioSource and UnmuteAudioSource to it, and has it follow the
// switch while the component is enabled. It lives inside its component and
// hears the switch only through its own subscriptions, so it is neither
// copied nor moved.
class SoundFXOutput {
public:
    SoundFXOutput() = default;
    SoundFXOutput(const SoundFXOutput&) = delete;
    SoundFXOutput& operator=(const SoundFXOutput&) = delete;

    SoundFXOutput& operator=(Ref<AudioSource> audio);
    AudioSource* get() const { return source.get(); }
    AudioSource* operator->() const { return source.get(); }
    explicit operator bool() const { return static_cast<bool>(source); }

    // Plays the clip on the source, cutting what it was playing.
    void Play(const std::string& clip);
    void Mute();
    void Unmute();
    // Mutes the source when the player has switched sound effects off.
    void MuteIfSoundFXOff();
    // From now on the switch (SoundManager's OnToggleSoundFXOn and
    // OnToggleSoundFXOff) unmutes and mutes the source, until
    // StopFollowingSoundSwitch.
    void FollowSoundSwitch();
    void StopFollowingSoundSwitch();

private:
    Ref<AudioSource> source;
    Subscription soundOn;
    Subscription soundOff;
};
