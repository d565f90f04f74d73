#pragma once

// The enumerations shared across the game. The numeric values are part of the
// game's data: they index tables, name store keys and travel in analytics, so
// they never change.

enum class GameMode { regular = 0, endless = 1, challenge = 2, diamond = 3 };

// The device's screen class; tallPhone stands for every tall screen. Shown and
// reported by its text, "phone", "tablet" or "iPhone X" (DeviceClassName).
enum class DeviceClass { phone = 0, tablet = 1, tallPhone = 2 };

constexpr const char* DeviceClassName(DeviceClass deviceClass)
{
    switch (deviceClass) {
    case DeviceClass::phone: return "phone";
    case DeviceClass::tablet: return "tablet";
    case DeviceClass::tallPhone: return "iPhone X";
    }
    return "phone";
}

enum class LevelType {
    normal_level = 0,
    boss_level = 1,
    endless = 2,
    challenge_timed = 3,
    challenge_shootout = 4,
    challenge_star = 5,
    diamond = 6,
};

enum class FailType { ball_dropped = 0, time_is_up = 1, out_of_balls = 2 };

// Only enlargeBaskets, doubleScore and noFail are ever put on the board.
enum class BonusType {
    multipleBalls = 0,
    enlargeBaskets = 1,
    doubleScore = 2,
    multipleBaskets = 3,
    noFail = 4,
    numberOfBonusTypes = 5,
};

enum class ChallengeType { timed = 0, shootout = 1, star = 2 };

enum class MissionType {
    regular = 0,
    endless = 1,
    boss = 2,
    gem = 3,
    score = 4,
    powerup = 5,
    numberOfMissionTypes = 6,
};

// As the report names a mission's kind; "" for the count or a value outside.
constexpr const char* MissionTypeName(MissionType type)
{
    switch (type) {
    case MissionType::regular: return "regular";
    case MissionType::endless: return "endless";
    case MissionType::boss: return "boss";
    case MissionType::gem: return "gem";
    case MissionType::score: return "score";
    case MissionType::powerup: return "powerup";
    case MissionType::numberOfMissionTypes: break;
    }
    return "";
}

enum class CollectedObjectType { diamond = 0, star = 1 };

enum class Side { left = 0, right = 1, both = 2 };

enum class MovementType { stationary = 0, moving = 1 };

enum class ItemType { ball = 0, flipper = 1, background = 2 };

// As the report names an item's type.
constexpr const char* ItemTypeName(ItemType type)
{
    switch (type) {
    case ItemType::ball: return "ball";
    case ItemType::flipper: return "flipper";
    case ItemType::background: return "background";
    }
    return "";
}

enum class ItemState { locked = 0, unlocked = 1 };

// byCoin means bought with gems.
enum class UnlockType { byVideo = 0, byCoin = 1, byChest = 2 };

enum class Rewards {
    storeItem = 0,
    threeGems = 1,
    fourGems = 2,
    fiveGems = 3,
    sixGems = 4,
    sevenGems = 5,
    eightGems = 6,
    tenGems = 7,
    fifteenGems = 8,
};

// The value is also the column of the language in the localization table.
enum class Language {
    None = 0,
    English = 1,
    African = 2,
    Arabic = 3,
    Czech = 4,
    Danish = 5,
    German = 6,
    Spanish = 7,
    Spanish_Lt = 8,
    Persian = 9,
    French = 10,
    French_Ca = 11,
    Hindu = 12,
    Indonesian = 13,
    Japanese = 14,
    Korean = 15,
    Malay = 16,
    Dutch = 17,
    Norwegian = 18,
    Polish = 19,
    Portuguese = 20,
    Portuguese_Br = 21,
    Russian = 22,
    Swedish = 23,
    Thai = 24,
    Vietnamese = 25,
    Chinese = 26,
};

// Font families of the localized texts; the names double as the font keys of
// the text renderer (GameController::fonts).
enum class Fonts { lt = 0, lt_ext = 1, ar = 2, fa = 3, hi = 4, ja = 5, ko = 6, ru = 7, th = 8, zh = 9 };

enum class Direction { none = 0, left = 1, right = 2, up = 3, down = 4 };

enum class RewardedAdResult { Failed = 0, Skipped = 1, Finished = 2 };
