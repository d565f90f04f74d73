/*
 * Copies the catalog values into a challenge and builds its task text once, during construction,
 * so a language change needs new objects. The text comes from a localized pattern chosen by kind,
 * with the numbers filled in.
 */
#include "progression/Challenge.h"

#include "services/LocalizationManager.h"

Challenge::Challenge(float duration, int targetScore, ChallengeType type, int price, int reward, int unlockLevel)
    : challengeDuration(duration),
      challengeTargetScore(targetScore),
      challengeType(type),
      challengeMessage(TaskText(type, targetScore, duration)),
      challengePrice(price),
      challengeReward(reward),
      challengeUnlockLevel(unlockLevel)
{
}

std::string Challenge::TaskText(ChallengeType type, int targetScore, float duration)
{
    // Timed is the fallback for a kind without a branch below.
    const char* key = "ChallengeText_Timed";
    if (type == ChallengeType::shootout)
        key = "ChallengeText_Shootout";
    else if (type == ChallengeType::star)
        key = "ChallengeText_Star";
    // A key missing from the table is logged there; the task then shows no text.
    std::string format = LocalizationManager::GetLocalizedValue(key).value_or("");
    // The argument order is fixed for every kind: target first, then duration.
    return LocalizationManager::Format(format, {std::to_string(targetScore), LocalizationManager::FormatNumber(duration)});
}
