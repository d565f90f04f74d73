/*
 * Keeps a time limit and a target and builds their timed task text once.
 */
#include "progression/BossLevel.h"

#include "progression/Challenge.h"

BossLevel::BossLevel(float duration, int score)
    : challengeDuration(duration),
      challengeTargetScore(score),
      challengeMessage(Challenge::TaskText(ChallengeType::timed, score, duration))
{
}
