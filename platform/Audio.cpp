#include "platform/Audio.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/AudioClip.h"
#include "platform/Threads.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {
constexpr int firstChannelCount = 32;
constexpr int mostChannels = 256;
constexpr std::size_t keptPlaybacks = 256;

// A clip at one pitch, resampled once and kept: a sound is played again and
// again at the same few pitches.
struct Sound {
    AudioClip clip;
    Mix_Chunk* chunk = nullptr; // only while the device is open
};

struct Voice {
    int channel = -1;           // on the device
    std::int64_t endMicros = 0; // in silence
    long pitchStep = 100;
    Audio::Playback playback;
};

// The device being opened on a thread of its own. What it has to say waits
// for the main thread, which owns the log.
struct Opening {
    std::thread thread;
    std::atomic<bool> done{false};
    bool live = false;
    std::vector<std::pair<Log::Level, std::string>> messages;
};

struct AudioState {
    bool live = false;
    std::map<std::pair<std::string, long>, Sound> sounds; // by clip name and pitch in hundredths
    // By number, which rises with each play: in the order they started.
    std::map<std::uint64_t, Voice> voices;
    // The voice each channel was last given; a finished channel may be taken
    // by another voice, and this tells whose sound it now plays.
    std::vector<std::uint64_t> channelVoice;
    std::uint64_t nextVoice = 1;
    std::deque<Audio::Playback> history;
    std::unique_ptr<Opening> opening;
    float masterVolume = 1;
};

AudioState& State()
{
    static AudioState state;
    return state;
}

bool Sounding(const AudioState& state, std::uint64_t id, const Voice& voice)
{
    if (voice.channel >= 0)
        return state.channelVoice[voice.channel] == id && Mix_Playing(voice.channel);
    return Time::nowMicroseconds() < voice.endMicros;
}

long PitchStep(float pitch)
{
    if (!std::isfinite(pitch) || pitch <= 0) {
        Log::Warning("cannot play at pitch " + std::to_string(pitch) + "; playing at pitch 1");
        return 100;
    }
    float bounded = std::clamp(pitch, 0.1f, 4.0f);
    if (bounded != pitch)
        Log::Warning("pitch " + std::to_string(pitch) + " is out of 0.1 to 4; playing at " + std::to_string(bounded));
    return std::lround(bounded * 100);
}

float ValidVolume(float volume)
{
    if (!std::isfinite(volume)) {
        Log::Warning("volume " + std::to_string(volume) + " is not a number; using 0");
        return 0;
    }
    float bounded = std::clamp(volume, 0.0f, 1.0f);
    if (bounded != volume)
        Log::Warning("volume " + std::to_string(volume) + " is out of 0 to 1; using " + std::to_string(bounded));
    return bounded;
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// The mixer's copy of a sound, made once the device is open.
bool GiveToMixer(AudioState& state, const std::pair<std::string, long>& key, Sound& sound)
{
    if (!state.live || sound.chunk)
        return true;
    // Loading through WAV lets the mixer convert to whatever format the
    // device was opened with.
    std::vector<std::uint8_t> wav = sound.clip.ToWav();
    sound.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!sound.chunk)
        Log::Error("cannot hand the clip \"" + key.first + "\" to the mixer: " + Mix_GetError());
    return sound.chunk != nullptr;
}

Sound* FindSound(AudioState& state, std::string_view clipName, long pitchStep)
{
    std::pair<std::string, long> key{clipName, pitchStep};
    auto found = state.sounds.find(key);
    if (found == state.sounds.end()) {
        const AudioClip* clip = AudioClip::Find(clipName);
        if (!clip)
            return nullptr;
        found = state.sounds.emplace(key, Sound{clip->Resampled(pitchStep / 100.0f)}).first;
    }
    return GiveToMixer(state, key, found->second) ? &found->second : nullptr;
}

int FreeChannel(AudioState& state)
{
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0)
        return channel;
    int count = Mix_AllocateChannels(-1);
    if (count >= mostChannels) {
        Log::Warning("all " + std::to_string(count) + " mixer channels are busy; a sound is dropped");
        return -1;
    }
    Mix_AllocateChannels(count * 2);
    state.channelVoice.resize(static_cast<std::size_t>(count) * 2, 0);
    return count;
}

// Opens the device, saying why not in `messages`; runs on any one thread.
bool OpenDevice(std::vector<std::pair<Log::Level, std::string>>& messages)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        messages.emplace_back(Log::Level::Warning, std::string("no audio device (") + SDL_GetError() + "): playing silently");
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::string_view(driver) == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        messages.emplace_back(Log::Level::Info, "the audio driver is the dummy one: playing silently");
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        messages.emplace_back(Log::Level::Warning,
                              std::string("cannot open the audio device (") + Mix_GetError() + "): playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Starts a voice on a free channel of the device; false when none is free or
// the mixer refuses.
bool StartOnDevice(AudioState& state, std::uint64_t id, Voice& voice, Sound& sound)
{
    voice.channel = FreeChannel(state);
    if (voice.channel < 0)
        return false;
    // The volume goes first so that no loud first block slips out.
    Mix_Volume(voice.channel, MixerVolume(voice.playback.volume));
    if (Mix_PlayChannel(voice.channel, sound.chunk, 0) < 0) {
        Log::Warning("the mixer refused to play \"" + voice.playback.clip + "\": " + Mix_GetError());
        voice.channel = -1;
        return false;
    }
    state.channelVoice[voice.channel] = id;
    return true;
}

// Once the device is open: the voices that were playing silently go on to
// it, from their start.
void GoLive(AudioState& state)
{
    state.channelVoice.assign(static_cast<std::size_t>(Mix_AllocateChannels(firstChannelCount)), 0);
    state.live = true;
    for (auto& [id, voice] : state.voices) {
        if (!Sounding(state, id, voice))
            continue;
        std::pair<std::string, long> key{voice.playback.clip, voice.pitchStep};
        auto sound = state.sounds.find(key);
        if (sound != state.sounds.end() && GiveToMixer(state, key, sound->second))
            StartOnDevice(state, id, voice, sound->second);
    }
}

// Takes in the device opened on its thread, once it is done; with `wait`,
// waits for it.
void Settle(AudioState& state, bool wait = false)
{
    if (!state.opening || (!wait && !state.opening->done))
        return;
    if (state.opening->thread.joinable())
        state.opening->thread.join();
    std::unique_ptr<Opening> opened = std::move(state.opening);
    for (const auto& [level, text] : opened->messages)
        Log::Write(level, text);
    if (opened->live)
        GoLive(state);
}
} // namespace

bool Audio::Open(bool mute)
{
    Close();
    if (mute) {
        Log::Info("sound is muted: playing silently");
        return false;
    }
    AudioState& state = State();
    state.opening = std::make_unique<Opening>();
    state.opening->live = OpenDevice(state.opening->messages);
    state.opening->done = true;
    Settle(state);
    return state.live;
}

void Audio::OpenInBackground()
{
    if (!canStartThreads) {
        Open(false);
        return;
    }
    Close();
    AudioState& state = State();
    state.opening = std::make_unique<Opening>();
    Opening* opening = state.opening.get();
    opening->thread = std::thread([opening] {
        opening->live = OpenDevice(opening->messages);
        // SDL keeps a thread's error message in storage it frees only for
        // threads of its own making.
        SDL_TLSCleanup();
        opening->done = true;
    });
}

void Audio::Close()
{
    AudioState& state = State();
    Settle(state, true);
    if (state.live) {
        Mix_HaltChannel(-1);
        for (auto& [key, sound] : state.sounds)
            Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state.live = false;
    state.sounds.clear();
    state.voices.clear();
    state.channelVoice.clear();
}

bool Audio::isSilent()
{
    Settle(State());
    return !State().live;
}

std::uint64_t Audio::Play(std::string_view clipName, float pitch, float volume)
{
    AudioState& state = State();
    Settle(state);
    long pitchStep = PitchStep(pitch);
    volume = ValidVolume(volume) * state.masterVolume;
    Sound* sound = FindSound(state, clipName, pitchStep);
    if (!sound)
        return 0;
    std::erase_if(state.voices, [&](const auto& entry) { return !Sounding(state, entry.first, entry.second); });

    std::uint64_t id = state.nextVoice++;
    Voice voice{.pitchStep = pitchStep, .playback = {std::string(clipName), pitchStep / 100.0f, volume, sound->clip.seconds()}};
    // Silent voices keep their clock even once the device opens, so a voice
    // carried over to it has the same length either way.
    voice.endMicros = Time::nowMicroseconds() + std::llround(sound->clip.seconds() * 1e6);
    if (state.live && !StartOnDevice(state, id, voice, *sound))
        return 0;
    state.history.push_back(voice.playback);
    state.voices[id] = std::move(voice);
    if (state.history.size() > keptPlaybacks)
        state.history.pop_front();
    return id;
}

void Audio::Stop(std::uint64_t voice)
{
    AudioState& state = State();
    Settle(state);
    auto found = state.voices.find(voice);
    if (found == state.voices.end())
        return;
    int channel = found->second.channel;
    if (channel >= 0 && state.channelVoice[channel] == voice)
        Mix_HaltChannel(channel);
    state.voices.erase(found);
}

bool Audio::IsPlaying(std::uint64_t voice)
{
    AudioState& state = State();
    Settle(state);
    auto found = state.voices.find(voice);
    return found != state.voices.end() && Sounding(state, voice, found->second);
}

void Audio::SetMasterVolume(float share) { State().masterVolume = ValidVolume(share); }

void Audio::SetVolume(std::uint64_t voice, float volume)
{
    AudioState& state = State();
    Settle(state);
    auto found = state.voices.find(voice);
    if (found == state.voices.end() || !Sounding(state, voice, found->second))
        return;
    found->second.playback.volume = ValidVolume(volume) * state.masterVolume;
    if (found->second.channel >= 0)
        Mix_Volume(found->second.channel, MixerVolume(found->second.playback.volume));
}

std::vector<Audio::Playback> Audio::Playing()
{
    AudioState& state = State();
    Settle(state);
    std::vector<Playback> playing;
    for (const auto& [id, voice] : state.voices)
        if (Sounding(state, id, voice))
            playing.push_back(voice.playback);
    return playing;
}

const std::deque<Audio::Playback>& Audio::history() { return State().history; }

void Audio::ClearHistory() { State().history.clear(); }
