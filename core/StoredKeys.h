#pragma once

#include "core/GameTypes.h"

#include <array>
#include <cstddef>

// Every key the game keeps in its KeyValueStore, with its exact text: these
// texts are the players' saved progress, so a key is never renamed. Families
// keyed by an item or challenge number are prefixes to which the number is
// appended ("challengeOpenState_" + 3).
namespace StoredKeys {

// The player state, loaded at start-up in this order.
inline constexpr const char* firstGame = "firstGame";
inline constexpr const char* currentLevel = "currentLevel";
inline constexpr const char* totalGemCount = "totalGemCount";
inline constexpr const char* noOfKeysCollected = "noOfKeysCollected";
inline constexpr const char* keyCollected = "keyCollected";
inline constexpr const char* bestScore = "bestScore";
inline constexpr const char* activeBallItemNo = "activeBallItemNo";
inline constexpr const char* activeFlipperItemNo = "activeFlipperItemNo";
inline constexpr const char* activeBackgroundItemNo = "activeBackgroundItemNo";
inline constexpr const char* gamesPlayed = "gamesPlayed";
inline constexpr const char* ratePopupShown = "ratePopupShown";
inline constexpr const char* rated = "rated";
// No longer used; start-up deletes it.
inline constexpr const char* lastUnlockItem = "lastUnlockItem";

// Baskets scored while the touch hint was shown; it goes once there are enough.
inline constexpr const char* hintBaskets = "hintBaskets";

// Settings.
inline constexpr const char* activeLanguage = "activeLanguage";
inline constexpr const char* soundFXOn = "SoundFXOn";
inline constexpr const char* hapticOn = "HapticOn";
// Accessibility: the game speed in percent (50 to 100), the assists, calmer
// motion and larger text (each 0 or 1), the switch scanning's step in
// seconds (0 for off, else 1 to 5), the volume (0 to 100) and the switch key
// (a text: SDL's name of the key, pressed like the space bar).
inline constexpr const char* gameSpeed = "gameSpeed";
inline constexpr const char* shotAssist = "shotAssist";
inline constexpr const char* moreTime = "moreTime";
inline constexpr const char* reduceMotion = "reduceMotion";
inline constexpr const char* largeText = "largeText";
inline constexpr const char* switchScanSeconds = "switchScanSeconds";
inline constexpr const char* soundVolume = "soundVolume";
inline constexpr const char* switchKey = "switchKey";

// Store item states ("unlocked" or "locked"), + the item number.
inline constexpr const char* ballItemState = "ballItemState_";
inline constexpr const char* flipperItemState = "flipperItemState_";
inline constexpr const char* backgroundItemState = "backgroundItemState_";

// Challenges, + the 0-based challenge number.
inline constexpr const char* challengeOpenState = "challengeOpenState_";
inline constexpr const char* challengeSuccessState = "challengeSuccessState_";
inline constexpr const char* challengeBestScore = "challengeBestScore_";

// Daily missions, indexed by MissionType, and the end of the mission day.
inline constexpr std::size_t missionTypeCount = static_cast<std::size_t>(MissionType::numberOfMissionTypes);
inline constexpr std::array<const char*, missionTypeCount> missionProgress{
    "levelMissionProgress", "endlessMissionProgress", "bossMissionProgress",
    "gemMissionProgress",   "scoreMissionProgress",   "powerupMissionProgress"};
inline constexpr std::array<const char*, missionTypeCount> missionCompleted{
    "levelMissionCompleted", "endlessMissionCompleted", "bossMissionCompleted",
    "gemMissionCompleted",   "scoreMissionCompleted",   "powerupMissionCompleted"};
inline constexpr const char* missionDeadline = "missionDeadline";

} // namespace StoredKeys
