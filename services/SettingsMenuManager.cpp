#include "services/SettingsMenuManager.h"

#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/KeyValueStore.h"
#include "services/AnalyticsService.h"
#include "services/SoundManager.h"

// Shows the mark while the stored switch is 0 and hides it while it is 1; an
// absent or odd value leaves the mark as the scene made it.
static void ShowOffMark(const Ref<GameObject>& mark, const std::string& key)
{
    const KeyValueStore& store = KeyValueStore::Shared();
    if (!mark || !store.HasKey(key))
        return;
    int value = store.GetInt(key, -1);
    if (value == 0 || value == 1)
        mark->SetActive(value == 0);
}

void SettingsMenuManager::Awake()
{
    // For the whole life of the screen, not only while it shows: the mark
    // must match the switch whenever the popup opens again.
    soundOn =
        SoundManager::OnToggleSoundFXOn.Subscribe([this] { ShowOffMark(soundFXOffToggle, StoredKeys::soundFXOn); });
    soundOff =
        SoundManager::OnToggleSoundFXOff.Subscribe([this] { ShowOffMark(soundFXOffToggle, StoredKeys::soundFXOn); });
}

void SettingsMenuManager::Start()
{
    ShowOffMark(soundFXOffToggle, StoredKeys::soundFXOn);
    ShowOffMark(hapticOffToggle, StoredKeys::hapticOn);
}

void SettingsMenuManager::OnDestroy()
{
    soundOn.Reset();
    soundOff.Reset();
}

void SettingsMenuManager::ToggleSoundEffects()
{
    if (!SoundManager::instance) {
        Log::Warning("no sound manager; the sound switch stays as it is");
        return;
    }
    SoundManager::instance->ToggleSoundEffects();
}

void SettingsMenuManager::ToggleHapticFeedback()
{
    KeyValueStore& store = KeyValueStore::Shared();
    int value = store.GetInt(StoredKeys::hapticOn, -1);
    if (value != 0 && value != 1) {
        Log::Warning("the haptic switch is not stored as 0 or 1; it stays as it is");
        return;
    }
    bool turnOn = value == 0;
    store.SetInt(StoredKeys::hapticOn, turnOn ? 1 : 0);
    if (GameController::instance)
        GameController::instance->useHaptics = turnOn;
    ShowOffMark(hapticOffToggle, StoredKeys::hapticOn);
    if (GameController::AnalyticsReady())
        AnalyticsService::Event(turnOn ? "haptic_enabled" : "haptic_disabled", 0);
    store.Save();
}
