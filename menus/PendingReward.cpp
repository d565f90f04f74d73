/*
 * Maps a pending reward to its attribution event name, with the game mode deciding only for
 * doubled gems and the earlier free keys only for free keys.
 */
#include "menus/PendingReward.h"

const char* AttributionEventFor(const PendingReward& pending, GameMode mode)
{
    switch (pending.reward) {
    case Reward::reviveRegularMode: return "reviveRegularVideo";
    case Reward::reviveEndlessMode: return "reviveEndlessVideo";
    case Reward::reviveChallengeMode: return "reviveChallengeVideo";
    case Reward::reviveShootout: return "reviveShootoutVideo";
    case Reward::unlockItem: return "unlockItemVideo";
    case Reward::unlockRandomItem: return "unlockRandomItemVideo";
    case Reward::getFreeGems: return "freeGemsVideo";
    case Reward::getFreeKeys: return pending.secondFreeKeys ? "secondFreeKeysVideo" : "firstFreeKeysVideo";
    case Reward::doubleGems:
        switch (mode) {
        case GameMode::challenge: return "doubleGemsChallengeVideo";
        case GameMode::endless: return "doubleGemsEndlessVideo";
        case GameMode::regular: return "doubleGemsLevelVideo";
        // Doubled gems in this mode send no event, so callers have to expect null here too.
        case GameMode::diamond: return nullptr;
        }
        return nullptr;
    case Reward::skipBossLevel: return "skipBossLevelVideo";
    case Reward::reviveDiamondMode:
    case Reward::playDiamondLevel:
    case Reward::skipLevel:
    case Reward::replayChallengeLevel: return nullptr;
    }
    // Reached only by a value outside the enum, since each listed reward returns above.
    return nullptr;
}
