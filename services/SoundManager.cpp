/*
 * Plays the game's sound effects on three audio sources and keeps the stored sound and haptic
 * switches in force. Awake settles both switches in the store, then applies them to the channels
 * and to GameController. After that ToggleSoundEffects is what flips the sound switch here,
 * updating store, channels and listeners in that order. AddSoundManager builds the object that
 * holds it all.
 */
#include "services/SoundManager.h"

#include "core/GameController.h"
#include "core/RandomStreams.h"
#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/AudioSource.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "services/AnalyticsService.h"
#include "services/GameSounds.h"

// Writes 1 for a missing switch. A stored value other than 0 and 1 (a damaged
// store) is taken as on, as the rest of the game reads it, and written back
// as 1: left alone, the switch would refuse to flip for good.
static void SettleSwitch(KeyValueStore& store, const std::string& key)
{
    bool present = store.HasKey(key);
    int value = store.GetInt(key, -1);
    if (present && (value == 0 || value == 1))
        return;
    if (present)
        Log::Warning("the stored setting " + key + " is neither 0 nor 1; taking it as on");
    store.SetInt(key, 1);
    store.Save();
}

void SoundManager::Awake()
{
    // A manager that fails to claim the instance stops here, before it touches the store or any
    // channel.
    if (!ClaimInstance(instance, *this))
        return;
    gameObject().DontDestroyOnLoad();
    // Pointers to the fields, so that a fresh source replaces the empty reference itself and not a
    // copy. MuteChannels relies on this, as it uses all three unchecked.
    for (Ref<AudioSource>* channel : {&efxSource, &efxSource2, &efxSource3}) {
        if (!*channel) {
            Log::Warning("the sound manager is missing a channel; giving it a fresh one");
            *channel = gameObject().AddComponent<AudioSource>();
        }
    }

    KeyValueStore& store = KeyValueStore::Shared();
    SettleSwitch(store, StoredKeys::soundFXOn);
    SettleSwitch(store, StoredKeys::hapticOn);
    // Comes after SettleSwitch, so the value read here is already 0 or 1.
    MuteChannels(SoundFXOff());
    if (GameController::instance)
        GameController::instance->useHaptics = store.GetInt(StoredKeys::hapticOn, 1) != 0;
    else
        Log::Warning("no GameController to take the haptics setting");
}

void SoundManager::OnDestroy() { ReleaseInstance(instance, *this); }

void SoundManager::PlayFX(const std::string& clip)
{
    // PlayRandomizedFX shares this source and leaves its random pitch behind, so the pitch is set
    // back before each plain clip.
    efxSource->pitch = defaultPitch;
    efxSource->PlayClip(clip);
}

void SoundManager::PlayRandomizedFX(const std::string& clip)
{
    efxSource->pitch = RandomStreams::effects.Range(lowPitchRange, highPitchRange);
    efxSource->PlayClip(clip);
}

void SoundManager::PlaySecondaryFX(const std::string& clip) { efxSource2->PlayClip(clip); }

void SoundManager::PlayAuxilaryFX(const std::string& clip) { efxSource3->PlayClip(clip); }

void SoundManager::ToggleSoundEffects()
{
    KeyValueStore& store = KeyValueStore::Shared();
    int value = store.GetInt(StoredKeys::soundFXOn, -1);
    // The default of -1 makes a missing switch fail this test as well.
    if (value != 0 && value != 1) {
        Log::Warning("the sound switch is not stored as 0 or 1; it stays as it is");
        return;
    }
    bool turnOn = value == 0;
    // Stored before the event goes out: the settings screen's handler reads the switch back from
    // the store and would otherwise show the old state.
    store.SetInt(StoredKeys::soundFXOn, turnOn ? 1 : 0);
    MuteChannels(!turnOn);
    (turnOn ? OnToggleSoundFXOn : OnToggleSoundFXOff).Invoke();
    if (GameController::AnalyticsReady())
        AnalyticsService::Event(turnOn ? "SFX_enabled" : "SFX_disabled", 0);
    store.Save();
}

bool SoundManager::SoundFXOff()
{
    const KeyValueStore& store = KeyValueStore::Shared();
    // Only a stored 0 counts as off; a missing switch means on.
    return store.HasKey(StoredKeys::soundFXOn) && store.GetInt(StoredKeys::soundFXOn, 1) == 0;
}

void SoundManager::HeavyImpact()
{
    if (GameController::instance && GameController::instance->useHaptics)
        Device::HeavyImpact();
}

void SoundManager::MuteChannels(bool muted)
{
    // The list holds copies of the references, which is enough here because only the sources they
    // point to change.
    for (const Ref<AudioSource>& channel : {efxSource, efxSource2, efxSource3})
        channel->mute = muted;
}

void AddSoundManager(Engine& engine)
{
    GameSounds::Register();
    GameObject* root = engine.CreateObject("SoundManager");
    // Wakes only once its channels are in place.
    root->SetActive(false);
    auto* main = root->AddComponent<AudioSource>();
    auto* secondary = root->AddComponent<AudioSource>();
    auto* auxiliary = root->AddComponent<AudioSource>();
    auto* manager = root->AddComponent<SoundManager>();
    // Were the object active before these assignments, Awake would find empty channels, add
    // sources of its own and mute those instead of these three.
    manager->efxSource = main;
    manager->efxSource2 = secondary;
    manager->efxSource3 = auxiliary;
    root->SetActive(true);
}
