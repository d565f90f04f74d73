/*
 * Keeps at most one voice in Audio per source, remembered by its number, and sends that voice a
 * new volume only when the heard volume differs from the one last sent.
 */
#include "platform/AudioSource.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/Audio.h"

#include <utility>

void AudioSource::Play()
{
    if (!isActiveAndEnabled()) {
        Log::Warning("the sound source on " + gameObject().name + " is not active; \"" + clip + "\" is not played");
        return;
    }
    // The old voice is stopped before its number is overwritten; afterwards nothing here could
    // reach it.
    Audio::Stop(voice);
    appliedVolume = HeardVolume();
    voice = Audio::Play(clip, pitch, appliedVolume);
}

void AudioSource::PlayClip(std::string clipName)
{
    clip = std::move(clipName);
    Play();
}

void AudioSource::Stop()
{
    Audio::Stop(voice);
    voice = 0;
}

bool AudioSource::isPlaying() const { return Audio::IsPlaying(voice); }

void AudioSource::Update()
{
    if (HeardVolume() != appliedVolume) {
        appliedVolume = HeardVolume();
        Audio::SetVolume(voice, appliedVolume);
    }
}

void AudioSource::OnDisable() { Stop(); }
