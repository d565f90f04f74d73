/*
 * Passes clips and the sound switch on to one audio source, and does nothing while no source is
 * set.
 */
#include "services/SoundFXOutput.h"

#include "platform/AudioSource.h"
#include "services/SoundManager.h"

#include <utility>

SoundFXOutput& SoundFXOutput::operator=(Ref<AudioSource> audio)
{
    source = std::move(audio);
    return *this;
}

void SoundFXOutput::Play(const std::string& clip)
{
    if (AudioSource* audio = source.get())
        audio->PlayClip(clip);
}

void SoundFXOutput::Mute()
{
    if (AudioSource* audio = source.get())
        audio->mute = true;
}

void SoundFXOutput::Unmute()
{
    if (AudioSource* audio = source.get())
        audio->mute = false;
}

void SoundFXOutput::MuteIfSoundFXOff()
{
    if (SoundManager::SoundFXOff())
        Mute();
}

void SoundFXOutput::FollowSoundSwitch()
{
    // These events are raised when the switch flips, so a switch that is already off is picked up
    // by MuteIfSoundFXOff, not here.
    soundOn = SoundManager::OnToggleSoundFXOn.Subscribe([this] { Unmute(); });
    soundOff = SoundManager::OnToggleSoundFXOff.Subscribe([this] { Mute(); });
}

void SoundFXOutput::StopFollowingSoundSwitch()
{
    soundOn.Reset();
    soundOff.Reset();
}
