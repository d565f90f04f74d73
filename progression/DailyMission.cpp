/*
 * The constructor stores the drawn type, target and reward unchanged, without checks.
 */
#include "progression/DailyMission.h"

DailyMission::DailyMission(MissionType type, int target, int reward)
    : missionType(type), missionTarget(target), missionReward(reward)
{
}
