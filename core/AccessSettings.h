#pragma once

#include <string>

class KeyValueStore;

// The settings that let every player play: how fast the game runs, the
// assists, calmer motion, larger text, switch scanning, the volume and the
// switch key. Stored with the player's state (StoredKeys); a stored value out
// of its range is logged and taken as the default. GameController holds the
// ones the game plays with: start-up loads them, the settings screen changes them.
struct AccessSettings {
    static constexpr int slowestSpeed = 50;
    static constexpr int fullSpeed = 100;
    static constexpr int speedStep = 10;
    static constexpr int longestScanStep = 5;

    int gameSpeed = fullSpeed;
    bool shotAssist = false;
    bool moreTime = false;
    // Without a stored choice, what the system asks for.
    bool reduceMotion = false;
    bool largeText = false;
    // 0: no scanning.
    int switchScanSeconds = 0;
    int soundVolume = 100;
    std::string switchKey;

    void Load(const KeyValueStore& store);
    // Writes every setting at once; the caller saves.
    void Store(KeyValueStore& store) const;
    // Hands the speed to the clock, the switch key to the input and the
    // volume to the sound.
    void Apply() const;
};
