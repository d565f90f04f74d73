/*
 * Carries the settings between the store and the engine. Load reads the numbers and switches
 * through a range check, Store writes the fields back, and Apply passes three of them on. Load
 * changes only the fields, so a loaded speed, switch key or volume takes effect once Apply runs.
 */
#include "core/AccessSettings.h"

#include "core/StoredKeys.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"

namespace {
// Both bounds are allowed. A value outside them is replaced, not clamped: a stored speed of 30
// gives 100, not 50. The store itself keeps the bad value.
int Ranged(const KeyValueStore& store, const char* key, int lowest, int highest, int otherwise)
{
    int value = store.GetInt(key, otherwise);
    if (value >= lowest && value <= highest)
        return value;
    Log::Warning(std::string("stored ") + key + " " + std::to_string(value) + " is out of range; using " +
                 std::to_string(otherwise));
    return otherwise;
}

bool Switch(const KeyValueStore& store, const char* key, bool otherwise)
{
    // A stored 2 is not read as on: it is logged and gives the default.
    return Ranged(store, key, 0, 1, otherwise ? 1 : 0) == 1;
}
} // namespace

void AccessSettings::Load(const KeyValueStore& store)
{
    AccessSettings defaults;
    // A stored 57 passes the check and is then cut to 50. The slowest speed is itself a whole
    // number of steps, so the cut can't go below it.
    gameSpeed = Ranged(store, StoredKeys::gameSpeed, slowestSpeed, fullSpeed, defaults.gameSpeed);
    // Between the steps: the nearest step below.
    gameSpeed -= gameSpeed % speedStep;
    shotAssist = Switch(store, StoredKeys::shotAssist, false);
    moreTime = Switch(store, StoredKeys::moreTime, false);
    reduceMotion = Switch(store, StoredKeys::reduceMotion, Device::PrefersReducedMotion());
    largeText = Switch(store, StoredKeys::largeText, false);
    switchScanSeconds = Ranged(store, StoredKeys::switchScanSeconds, 0, longestScanStep, 0);
    soundVolume = Ranged(store, StoredKeys::soundVolume, 0, 100, defaults.soundVolume);
    switchKey = store.GetString(StoredKeys::switchKey, "");
}

void AccessSettings::Store(KeyValueStore& store) const
{
    store.SetInt(StoredKeys::gameSpeed, gameSpeed);
    store.SetInt(StoredKeys::shotAssist, shotAssist ? 1 : 0);
    store.SetInt(StoredKeys::moreTime, moreTime ? 1 : 0);
    store.SetInt(StoredKeys::reduceMotion, reduceMotion ? 1 : 0);
    store.SetInt(StoredKeys::largeText, largeText ? 1 : 0);
    store.SetInt(StoredKeys::switchScanSeconds, switchScanSeconds);
    store.SetInt(StoredKeys::soundVolume, soundVolume);
    store.SetString(StoredKeys::switchKey, switchKey);
}

void AccessSettings::Apply() const
{
    Time::SetSpeedPercent(gameSpeed);
    Input::SetSwitchKey(switchKey);
    // The cast keeps the fraction, 45 becoming 0.45; whole-number division would mute everything
    // below 100.
    Audio::SetMasterVolume(static_cast<float>(soundVolume) / 100);
}
